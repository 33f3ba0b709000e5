#pragma once

#include <optional>

// Where the skin page's sub-page list goes: one page at a time toward a tapped dot, and after a drag by
// its speed and how far the snapped page has left its place. Pure rules, so the screen only moves.
namespace SkinPager {

// A tap on dot `index` while page `current` of `count` is snapped: one page toward the dot; none when
// `current` is outside the pages or already the dot's.
std::optional<int> DotTarget(int current, int index, int count);

// A drag ended with horizontal speed `velocity` while page `current` was snapped and its top-left
// corner sat at `cornerX` in the viewport: the page to snap to.
int EndDragTarget(float velocity, int current, float cornerX);

}  // namespace SkinPager
