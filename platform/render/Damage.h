#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// A rectangle of output pixels, rows from the top.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;

    constexpr bool operator==(const PixelRect&) const = default;
    constexpr bool empty() const { return w <= 0 || h <= 0; }
    constexpr int64_t area() const { return empty() ? 0 : static_cast<int64_t>(w) * h; }
};

// The pixels both cover (empty when they do not meet).
PixelRect Intersect(PixelRect a, PixelRect b);
// The smallest rectangle holding both.
PixelRect Bound(PixelRect a, PixelRect b);

// One drawn item: equal signatures draw equal pixels, all of them inside `bounds`.
struct Footprint {
    uint64_t signature = 0;
    PixelRect bounds;
};

// Where a frame drawn from `after` can differ from one drawn from `before` (both in draw order, over
// the same background): the bounds of every item found in only one of them, merged into a few
// rectangles inside `screen`. The whole screen when the items both have are met in another order.
std::vector<PixelRect> DamagedRegions(std::span<const Footprint> before, std::span<const Footprint> after,
                                      PixelRect screen);

}  // namespace platform
