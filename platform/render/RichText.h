#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Color.h"

namespace platform {

// One character of a text, or one character of a markup tag (which takes no room and is not drawn).
struct TextChar {
    char32_t codePoint = 0;
    uint32_t byteOffset = 0;
    uint32_t byteLength = 0;
    uint32_t utf16Index = 0;
    bool markup = false;
    bool colored = false;  // inside a colour tag
    Color color;
};

// Splits a text into characters. With `richText`, the tags <color=...>, </color>, <b>, </b>,
// <i>, </i>, <size=...> and </size> are markup: colour tags colour what they enclose, the others
// are hidden. A "<" that starts no such tag is plain text.
std::vector<TextChar> ParseRichText(std::string_view utf8, bool richText);

}  // namespace platform
