/*
 * Measures text without fonts by adding up one advance for each code point, with no shaping.
 */
#include "platform/render/GlyphMetrics.h"

#include "platform/render/Utf.h"

namespace platform {

FixedMetrics& FixedMetrics::Instance() {
    static FixedMetrics metrics;
    return metrics;
}

bool FixedMetrics::IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFF60) || (c >= 0x20000 && c <= 0x3FFFD);
}

// At size 20, one wide character and two others give 20 + 10 + 10 = 40.
float FixedMetrics::RunWidth(int face, std::string_view utf8, std::string_view, float size) {
    float width = 0;
    Utf8Reader reader(utf8);
    Utf8Char c;
    while (reader.Next(c)) width += Advance(face, c.codePoint, size);
    return width;
}

}  // namespace platform
