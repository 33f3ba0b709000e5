/*
 * Picks the page to snap to after a dot tap or a finished drag, from the arguments alone and with
 * no state kept between calls.
 */
#include "shop/skin/SkinPager.h"

#include <cmath>

namespace SkinPager {

std::optional<int> DotTarget(int current, int index, int count) {
    if (current < 0 || current >= count || index == current) return std::nullopt;
    return current < index ? current + 1 : current - 1;
}

int EndDragTarget(float velocity, int current, float cornerX) {
    // A slow release stays, wherever the page was dragged to.
    if (std::fabs(velocity) < 50) return current;
    const bool toRight = velocity > 0;
    // With cornerX at 30 and page 2 snapped, a rightward release goes to page 1 and a leftward one
    // stays on 2.
    if (cornerX > 0) return toRight ? current - 1 : current;
    if (cornerX < 0) return toRight ? current : current + 1;
    return toRight ? current - 1 : current + 1;
}

}  // namespace SkinPager
