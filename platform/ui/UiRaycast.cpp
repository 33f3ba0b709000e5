/*
 * Returns the first graphic in an already sorted pick list that holds the point, so the order of
 * the list alone decides between overlapping graphics.
 */
#include "platform/ui/UiRaycast.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

bool Holds(const PickTarget& pick, Vec2 screen, const ScreenView& view) {
    // Outside its clip area a target is missed even where its own rectangle holds the point.
    if (pick.clipped && !pick.clip.Contains(screen)) return false;
    const RectTransform* rect = static_cast<Graphic*>(pick.target)->rectTransform();
    return rect && rect->ContainsScreenPoint(screen, view);
}

}  // namespace

Graphic* TopmostGraphicAt(const std::vector<PickTarget>& picks, Vec2 screen, const ScreenView& view) {
    for (const PickTarget& pick : picks) {
        if (Holds(pick, screen, view)) return static_cast<Graphic*>(pick.target);
    }
    return nullptr;
}

}  // namespace platform
