#pragma once

#include <vector>

#include "platform/core/Vec.h"
#include "platform/render/DrawContext.h"
#include "platform/render/ScreenView.h"

namespace platform {

class Graphic;

// The topmost raycast target of `picks` (a walk's, topmost first: by sorting layer, then canvas
// order, then hierarchy order, exactly as they are drawn) whose rectangle holds a screen point, or
// null. A walk lists targets that have a raycaster on their nearest canvas and no group above that
// blocks raycasts; the point must also lie inside every mask above them.
Graphic* TopmostGraphicAt(const std::vector<PickTarget>& picks, Vec2 screen, const ScreenView& view);

}  // namespace platform
