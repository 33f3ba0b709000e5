#include "platform/text/ArabicShaping.h"

#include <fribidi.h>

#include <string>
#include <vector>

#include "platform/render/Utf.h"

namespace platform {
std::u16string ShapeArabic(std::u16string_view text) {
    const std::u32string points = Utf16ToCodePoints(text);
    std::vector<FriBidiChar> chars(points.begin(), points.end());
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
