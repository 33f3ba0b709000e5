#pragma once

#include "platform/render/EnumNames.h"

namespace platform {

// Where content sits in a box: rows upper, middle, lower; columns left, centre, right.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0, 0.5 or 1: the anchor's share along x (`horizontal`) or downwards from the top.
inline float AnchorShare(TextAnchor anchor, bool horizontal) {
    const int index = static_cast<int>(anchor);
    return static_cast<float>(horizontal ? index % 3 : index / 3) * 0.5f;
}

template <>
struct EnumNames<TextAnchor> {
    static constexpr std::array<std::string_view, 9> kNames{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                            "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                            "LowerLeft",  "LowerCenter",  "LowerRight"};
};

}  // namespace platform
