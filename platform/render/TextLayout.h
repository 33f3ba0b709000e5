#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vec.h"
#include "platform/render/GlyphMetrics.h"
#include "platform/render/TextAnchor.h"

namespace platform {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

template <>
struct EnumNames<HorizontalWrapMode> {
    static constexpr std::array<std::string_view, 2> kNames{"Wrap", "Overflow"};
};
template <>
struct EnumNames<VerticalWrapMode> {
    static constexpr std::array<std::string_view, 2> kNames{"Truncate", "Overflow"};
};

struct TextSettings {
    std::string font = "Default";
    float fontSize = 14;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool richText = true;
    Vec2 extents{};  // the box the text is laid out in
};

// A piece of one line drawn with one face, script and colour (a colour tag's, else the text's own).
struct TextRun {
    int face = 0;
    std::string script;  // ISO 15924 code: "Latn", "Arab", "Deva", "Hani", ...
    std::string text;    // markup removed
    float x = 0;         // from the box's left edge
    float top = 0;       // from the box's top edge, downwards
    float width = 0;
    float height = 0;
    bool colored = false;
    Color color;
};

struct TextLine {
    int startCharIdx = 0;  // UTF-16 index of the line's first character in the text as given
    float x = 0;
    float top = 0;
    float width = 0;
    float height = 0;
    std::vector<TextRun> runs;
};

struct TextLayout {
    std::vector<TextLine> lines;
    Vec2 size{};  // widest line and total height

    std::vector<int> LineStarts() const;
};

// Breaks a text into lines in `settings.extents` (at blanks, around CJK characters, inside a word
// longer than a line, and at line feeds) and places them by the alignment. Text is drawn as given,
// left to right: right-to-left texts arrive already in visual order. With vertical truncation the
// lines that do not fit are dropped, but the first line always stays.
TextLayout LayoutText(std::string_view utf8, const TextSettings& settings, GlyphMetrics& metrics);

// The script a character belongs to, or empty for characters every script shares (blanks, digits,
// punctuation).
std::string_view ScriptOf(char32_t codePoint);

}  // namespace platform
