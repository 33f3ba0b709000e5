/*
 * Converts between colour text and Color. ParseColorText sends text starting with '#' to ParseHex
 * and looks up anything else in the name table, ignoring case; text that fits neither gives no
 * value. ColorToHex goes the other way and writes alpha too, in a form ParseColorText reads back.
 */
#include "platform/render/ColorText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace platform {
namespace {

struct NamedColor {
    std::string_view name;
    uint32_t rgba;
};

// The names rich text accepts.
constexpr std::array kNames = {
    NamedColor{"aqua", 0x00FFFFFF},      NamedColor{"black", 0x000000FF},
    NamedColor{"blue", 0x0000FFFF},      NamedColor{"brown", 0xA52A2AFF},
    NamedColor{"cyan", 0x00FFFFFF},      NamedColor{"darkblue", 0x0000A0FF},
    NamedColor{"fuchsia", 0xFF00FFFF},   NamedColor{"green", 0x008000FF},
    NamedColor{"grey", 0x808080FF},      NamedColor{"gray", 0x808080FF},
    NamedColor{"lightblue", 0xADD8E6FF}, NamedColor{"lime", 0x00FF00FF},
    NamedColor{"magenta", 0xFF00FFFF},   NamedColor{"maroon", 0x800000FF},
    NamedColor{"navy", 0x000080FF},      NamedColor{"olive", 0x808000FF},
    NamedColor{"orange", 0xFFA500FF},    NamedColor{"purple", 0x800080FF},
    NamedColor{"red", 0xFF0000FF},       NamedColor{"silver", 0xC0C0C0FF},
    NamedColor{"teal", 0x008080FF},      NamedColor{"white", 0xFFFFFFFF},
    NamedColor{"yellow", 0xFFFF00FF},    NamedColor{"clear", 0x00000000},
};

// Red is the top byte and alpha the lowest: 0xFFA500FF gives 255, 165, 0, 255.
Color FromRgba(uint32_t v) {
    return Color::FromBytes(static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
                            static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Color> ParseHex(std::string_view digits) {
    const size_t n = digits.size();
    // The length alone selects the form: 3 or 4 digits are short, 6 or 8 are long, with alpha
    // present in 4 and 8.
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    std::array<int, 8> values{};
    for (size_t i = 0; i < n; ++i) {
        values[i] = HexDigit(digits[i]);
        if (values[i] < 0) return std::nullopt;
    }
    const bool shortForm = n <= 4;
    const size_t channels = shortForm ? n : n / 2;
    // Alpha starts opaque and stays so when the text has no alpha digits.
    std::array<uint8_t, 4> bytes{0, 0, 0, 255};
    for (size_t c = 0; c < channels; ++c) {
        // Multiplying by 17 repeats the digit, so "F80" reads as "FF8800": 15, 8, 0 become 255,
        // 136, 0. In the long form two digits make a byte, so "80" is 8 * 16 + 0 = 128.
        bytes[c] = shortForm ? static_cast<uint8_t>(values[c] * 17)
                             : static_cast<uint8_t>(values[2 * c] * 16 + values[2 * c + 1]);
    }
    return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

uint8_t ToByte(float channel) {
    // Clamping first keeps channels outside 0 to 1 from wrapping in the byte. Rounding takes 0.5
    // to 127.5 and then 128.
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::optional<Color> ParseColorText(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text.front() == '#') return ParseHex(text.substr(1));
    std::string lower(text);
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const NamedColor& named : kNames) {
        if (named.name == lower) return FromRgba(named.rgba);
    }
    return std::nullopt;
}

std::string ColorToHex(Color color) {
    // Room for '#', eight digits and the terminator; each argument is a byte, so %02X writes
    // exactly two digits.
    char buffer[10];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", ToByte(color.r), ToByte(color.g),
                  ToByte(color.b), ToByte(color.a));
    return buffer;
}

}  // namespace platform
