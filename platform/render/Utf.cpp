/*
 * Converts text between UTF-8, UTF-16 and code points. Utf8Reader::Next does the UTF-8 decoding
 * for Utf16Length and Utf8ToUtf16 as well, so the offsets it hands out agree with the lengths they
 * give. The two UTF-16 loops join surrogate pairs alike but differ on a lone surrogate:
 * Utf16ToCodePoints keeps it, while Utf16ToUtf8 writes U+FFFD. No function here reports bad input
 * to its caller.
 */
#include "platform/render/Utf.h"

namespace platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

}  // namespace

bool Utf8Reader::Next(Utf8Char& out) {
    if (byte_ >= text_.size()) return false;
    const auto lead = static_cast<unsigned char>(text_[byte_]);
    // One byte and U+FFFD stand unless the whole sequence passes, so the reader moves on even over
    // bad input and tries again at the next byte.
    size_t length = 1;
    char32_t cp = kReplacement;
    if (lead < 0x80) {
        cp = lead;
    } else {
        const size_t need = lead >= 0xF0 && lead < 0xF8 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
        // Checked before the loop, so a sequence cut off by the end of the text is not read past
        // it.
        bool ok = need > 0 && byte_ + need <= text_.size();
        char32_t value = need == 4 ? lead & 0x07 : need == 3 ? lead & 0x0F : lead & 0x1F;
        for (size_t i = 1; ok && i < need; ++i) {
            const auto c = static_cast<unsigned char>(text_[byte_ + i]);
            ok = IsContinuation(c);
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            value = (value << 6) | (c & 0x3F);
        }
        // A refused value costs just its lead byte: ED A0 80 would be the surrogate D800 and comes
        // out as three U+FFFD.
        if (ok && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF)) {
            cp = value;
            length = need;
        }
    }
    out = {cp, byte_, length, utf16_};
    byte_ += length;
    utf16_ += cp >= 0x10000 ? 2 : 1;
    return true;
}

size_t Utf16Length(std::string_view utf8) {
    Utf8Reader reader(utf8);
    Utf8Char c;
    size_t units = 0;
    while (reader.Next(c)) units += c.codePoint >= 0x10000 ? 2 : 1;
    return units;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    // Enough for any input: a code point takes no more UTF-16 units than it had bytes.
    out.reserve(utf8.size());
    Utf8Reader reader(utf8);
    Utf8Char c;
    while (reader.Next(c)) AppendUtf16(out, c.codePoint);
    return out;
}

void AppendUtf16(std::u16string& out, char32_t codePoint) {
    if (codePoint < 0x10000) {
        out.push_back(static_cast<char16_t>(codePoint));
        return;
    }
    // U+1F600 leaves v = 0xF600, whose upper bits 0x3D give D83D and lower ten bits 0x200 give
    // DE00.
    const char32_t v = codePoint - 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
}

std::u32string Utf16ToCodePoints(std::u16string_view utf16) {
    std::u32string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        const char16_t c = utf16[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            // The ++i consumes the low surrogate, so the loop does not visit it again.
            out.push_back(0x10000 + ((c - 0xD800) << 10) + (utf16[++i] - 0xDC00));
        } else {
            out.push_back(c);  // a lone surrogate is kept as it is
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        char32_t cp = utf16[i];
        const bool high = cp >= 0xD800 && cp <= 0xDBFF;
        if (high && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[++i] - 0xDC00);
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;  // a lone surrogate
        }
        AppendUtf8(out, cp);
    }
    return out;
}

// The value is not checked here; Utf16ToUtf8 replaces lone surrogates before it calls.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

void PopBackUtf8(std::string& text) {
    // Continuation bytes go until one other byte has gone too: "a" followed by E2 82 AC loses
    // three bytes and keeps "a". Empty text stays empty.
    while (!text.empty()) {
        const auto c = static_cast<unsigned char>(text.back());
        text.pop_back();
        if (!IsContinuation(c)) return;
    }
}

}  // namespace platform
