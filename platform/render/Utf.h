#pragma once

#include <string>
#include <string_view>

namespace platform {

// One code point decoded from UTF-8, with where it sits in the bytes and in UTF-16 code units
// (the game's right-to-left code counts text in UTF-16 units).
struct Utf8Char {
    char32_t codePoint = 0;
    size_t byteOffset = 0;
    size_t byteLength = 0;
    size_t utf16Offset = 0;
};

// Walks a UTF-8 text one code point at a time; a malformed byte reads as U+FFFD of one byte.
class Utf8Reader {
  public:
    explicit Utf8Reader(std::string_view text) : text_(text) {}
    bool Next(Utf8Char& out);

  private:
    std::string_view text_;
    size_t byte_ = 0;
    size_t utf16_ = 0;
};

size_t Utf16Length(std::string_view utf8);
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);
void AppendUtf8(std::string& out, char32_t codePoint);
void AppendUtf16(std::u16string& out, char32_t codePoint);
// The code points of a UTF-16 text; a lone surrogate stands for itself.
std::u32string Utf16ToCodePoints(std::u16string_view utf16);
// Drops the last code point (an input field's backspace).
void PopBackUtf8(std::string& text);

}  // namespace platform
