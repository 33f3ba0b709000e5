/*
 * Turns colour text into a colour and a colour into eight hex digits. Text starting with "#" is
 * read as hex channels, and other text is looked up in a table of names. Both paths report failure
 * as an empty optional, so logging and the white fallback sit in GetColorByHax alone. The error
 * goes to DebugUtils, which uses this class to colour its lines; LogError writes without a colour,
 * so the two do not call each other in circles.
 */
#include "framework/core/ColorUtil.h"

#include <algorithm>
#include <any>
#include <array>
#include <cctype>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "framework/core/DebugUtils.h"

namespace {

using platform::Color;

// Names must be lower case, because the input is lowered before the comparison. The array size is
// part of the type, so a new name needs a higher count.
constexpr std::array<std::pair<std::string_view, Color>, 22> kNamedColors{{
    {"black", Color::FromBytes(0, 0, 0)},        {"white", Color::FromBytes(255, 255, 255)},
    {"red", Color::FromBytes(255, 0, 0)},        {"lime", Color::FromBytes(0, 255, 0)},
    {"blue", Color::FromBytes(0, 0, 255)},       {"yellow", Color::FromBytes(255, 255, 0)},
    {"cyan", Color::FromBytes(0, 255, 255)},     {"aqua", Color::FromBytes(0, 255, 255)},
    {"magenta", Color::FromBytes(255, 0, 255)},  {"fuchsia", Color::FromBytes(255, 0, 255)},
    {"silver", Color::FromBytes(192, 192, 192)}, {"gray", Color::FromBytes(128, 128, 128)},
    {"grey", Color::FromBytes(128, 128, 128)},   {"maroon", Color::FromBytes(128, 0, 0)},
    {"olive", Color::FromBytes(128, 128, 0)},    {"green", Color::FromBytes(0, 128, 0)},
    {"purple", Color::FromBytes(128, 0, 128)},   {"teal", Color::FromBytes(0, 128, 128)},
    {"navy", Color::FromBytes(0, 0, 128)},       {"orange", Color::FromBytes(255, 165, 0)},
    {"brown", Color::FromBytes(165, 42, 42)},    {"transparent", Color::Clear()},
}};

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
    return std::nullopt;
}

// Channels of one or two digits each; a single digit stands doubled ("#F80" is "#FF8800").
std::optional<Color> ParseHex(std::string_view digits) {
    // Up to 4 digits means one per channel, so 5 or 7 digits fail the next check, as does a lone
    // "#".
    const size_t width = digits.size() <= 4 ? 1 : 2;
    if (digits.size() != 3 * width && digits.size() != 4 * width) return std::nullopt;
    std::array<int, 4> channels{0, 0, 0, 255};
    for (size_t i = 0; i * width < digits.size(); ++i) {
        int value = 0;
        for (size_t k = 0; k < 2; ++k) {
            const auto digit = HexDigit(digits[i * width + (width == 1 ? 0 : k)]);
            if (!digit) return std::nullopt;
            // In "F80" each digit is read twice: F gives 15 * 16 + 15 = 255, 8 gives 136 and 0
            // gives 0.
            value = value * 16 + *digit;
        }
        channels[i] = value;
    }
    return Color::FromBytes(static_cast<uint8_t>(channels[0]), static_cast<uint8_t>(channels[1]),
                            static_cast<uint8_t>(channels[2]), static_cast<uint8_t>(channels[3]));
}

std::optional<Color> ParseHtml(std::string_view text) {
    if (text.starts_with('#')) return ParseHex(text.substr(1));
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& [name, color] : kNamedColors) {
        if (name == lower) return color;
    }
    return std::nullopt;
}

int Byte(float channel) {
    // Clamping first keeps the result within two hex digits; 0.5 becomes 127.5 and rounds to 128.
    return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

platform::Color ColorUtil::GetColorByHax(std::string_view hax) {
    if (hax.empty()) return Color::White();
    if (const auto color = ParseHtml(hax)) return *color;
    DebugUtils::LogError({std::string("颜色hax错误："), std::string(hax)});
    return Color::White();
}

std::string ColorUtil::GetRGBAByColor(platform::Color color) {
    constexpr std::string_view digits = "0123456789ABCDEF";
    std::string text;
    for (const float channel : {color.r, color.g, color.b, color.a}) {
        const int value = Byte(channel);
        // 165 splits into 10 and 5 and is written "A5"; 4 keeps its leading zero as "04".
        text += digits[value / 16];
        text += digits[value % 16];
    }
    return text;
}
