#include "platform/text/ArabicShaping.h"

#include <fribidi.h>

#include <vector>

namespace platform {
namespace {

std::vector<FriBidiChar> ToCodePoints(std::u16string_view text) {
    std::vector<FriBidiChar> out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            out.push_back(0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

void AppendUtf16(std::u16string& out, FriBidiChar cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
        return;
    }
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
}

}  // namespace

std::u16string ShapeArabic(std::u16string_view text) {
    std::vector<FriBidiChar> chars = ToCodePoints(text);
    const auto len = static_cast<FriBidiStrIndex>(chars.size());
    if (len == 0) return {};
    std::vector<FriBidiCharType> types(chars.size());
    fribidi_get_bidi_types(chars.data(), len, types.data());
    std::vector<FriBidiArabicProp> props(chars.size());
    fribidi_get_joining_types(chars.data(), len, props.data());
    // One right-to-left run: joining looks across the whole text.
    std::vector<FriBidiLevel> levels(chars.size(), 1);
    fribidi_join_arabic(types.data(), len, levels.data(), props.data());
    const std::vector<FriBidiChar> original = chars;
    fribidi_shape_arabic(FRIBIDI_FLAG_SHAPE_ARAB_PRES | FRIBIDI_FLAG_SHAPE_ARAB_LIGA, levels.data(), len,
                         props.data(), chars.data());

    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < chars.size(); ++i) {
        // A ligature leaves a filler where its second letter was.
        if (chars[i] == FRIBIDI_CHAR_FILL && original[i] != FRIBIDI_CHAR_FILL) continue;
        AppendUtf16(out, chars[i]);
    }
    return out;
}

}  // namespace platform
