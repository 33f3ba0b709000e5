/*
 * Turns a tap or a drag on a paged list into a snap of at most one page: pure functions pick the
 * index from numbers alone, and the list functions supply the nearest snapped page and act on the
 * answer.
 */
#include "shop/PagerRules.h"

#include <cmath>

#include "platform/ui/RecyclingList.h"

namespace PagerRules {

std::optional<int> DotTarget(int current, int index, int count) {
    if (current < 0 || current >= count || index == current) return std::nullopt;
    return current < index ? current + 1 : current - 1;
}

int EndDragTarget(float velocity, int current, float cornerX) {
    // A slow release stays, wherever the page was dragged to.
    if (std::fabs(velocity) < 50) return current;
    const bool toRight = velocity > 0;
    // A page displaced to the right is left only by a rightward release; a leftward one brings it
    // home, so page 2 at 30 gives 1 or 2.
    if (cornerX > 0) return toRight ? current - 1 : current;
    if (cornerX < 0) return toRight ? current : current + 1;
    return toRight ? current - 1 : current + 1;
}

void SnapAfterDrag(platform::RecyclingList& list, float velocity) {
    const int current = list.CurSnapNearestItemIndex();
    const platform::RecyclingListItem* view = list.ShownItemByIndex(current);
    if (!view) return list.ClearSnapData();
    float cornerX = 0;
    if (const platform::RectTransform* rect = view->rect(); rect && list.viewportRect()) {
        // The page's top-left corner in the viewport's space.
        const auto corners = rect->GetWorldCorners();
        // Subtracting xMin makes zero the viewport's left edge whatever its pivot; without a rect
        // the 0 stands and direction alone decides.
        cornerX = list.viewportRect()->transform().InverseTransformPoint(corners[1]).x -
                  list.viewportRect()->rect().xMin();
    }
    list.SnapTo(EndDragTarget(velocity, current, cornerX), true);
}

void SnapTowardDot(platform::RecyclingList& list, int index, int count) {
    if (const auto target = DotTarget(list.CurSnapNearestItemIndex(), index, count))
        list.SnapTo(*target, true);
}

}  // namespace PagerRules
