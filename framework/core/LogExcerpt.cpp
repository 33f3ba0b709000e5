/*
 * Turns raw bytes into bounded ASCII text for a log line, so a newline byte comes out as the four
 * characters \x0a.
 */
#include "framework/core/LogExcerpt.h"

std::string LogExcerpt(std::string_view bytes, std::size_t maxBytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    // The limit counts input bytes: 120 unprintable ones become 480 characters, then "...".
    const bool cut = bytes.size() > maxBytes;
    if (cut) bytes = bytes.substr(0, maxBytes);
    std::string text;
    text.reserve(bytes.size() + 3);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f) {
            text += c;
        } else {
            text += "\\x";
            text += kHex[byte >> 4];
            text += kHex[byte & 0xf];
        }
    }
    if (cut) text += "...";
    return text;
}
