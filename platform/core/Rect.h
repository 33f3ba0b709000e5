/*
 * A rectangle value whose upper edges are derived from corner and size, so moving x or y moves the
 * whole of it.
 */
#pragma once

#include "platform/core/Vec.h"

namespace platform {

// Axis-aligned rectangle given by its lower-left corner and size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr bool operator==(const Rect&) const = default;

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr Vec2 size() const { return {width, height}; }
    // Upper edges are excluded, so touching rectangles do not share a point: x = 0, width = 10
    // holds 0 but not 10.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
};

}  // namespace platform
