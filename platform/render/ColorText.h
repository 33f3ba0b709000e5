#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Color.h"

namespace platform {

// Colours as written in descriptions and rich-text tags: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA"
// or a colour name ("red", "white", ...). None when the text is neither.
std::optional<Color> ParseColorText(std::string_view text);

// "#RRGGBBAA" in upper case.
std::string ColorToHex(Color color);

}  // namespace platform
