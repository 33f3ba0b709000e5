#pragma once

#include <string>
#include <string_view>

#include "platform/core/Color.h"

class ColorUtil {
  public:
    // An HTML colour: "#" with 3, 4, 6 or 8 hex digits (red, green, blue, optional alpha) or a
    // common colour name. Empty text is white; text that does not parse is logged and gives white.
    static platform::Color GetColorByHax(std::string_view hax);
    // Eight upper-case hex digits: red, green, blue, alpha.
    static std::string GetRGBAByColor(platform::Color color);
};
