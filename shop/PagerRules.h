#pragma once

#include <optional>

namespace platform {
class RecyclingList;
}

// Where a paged list (the skin page's sub-pages, the shop's packs) goes: one page at a time toward a tapped
// dot, and after a drag by its speed and how far the snapped page has left its place. The rules are pure;
// the two last functions move a list by them.
namespace PagerRules {

// A tap on dot `index` while page `current` of `count` is snapped: one page toward the dot; none when
// `current` is outside the pages or already the dot's.
std::optional<int> DotTarget(int current, int index, int count);

// A drag ended with horizontal speed `velocity` while page `current` was snapped and its top-left
// corner sat at `cornerX` in the viewport: the page to snap to.
int EndDragTarget(float velocity, int current, float cornerX);

// The rules applied to a horizontal pager: after a drag that ended at `velocity` (snap data cleared
// when the snapped page has no view), and on a tap of dot `index` of `count`.
void SnapAfterDrag(platform::RecyclingList& list, float velocity);
void SnapTowardDot(platform::RecyclingList& list, int index, int count);

}  // namespace PagerRules
