#pragma once

#include <vector>

#include "platform/core/Vec.h"
#include "platform/render/ScreenView.h"

namespace platform {

class Scene;
class Graphic;

// The raycast targets whose rectangle holds a screen point, topmost first: by sorting layer, then
// canvas order, then hierarchy order, exactly as they are drawn. Targets need a raycaster on their
// nearest canvas, no group above that blocks raycasts, and the point inside every mask above them.
std::vector<Graphic*> RaycastGraphics(Scene& scene, Vec2 screen, const ScreenView& view = ScreenView::Main());

}  // namespace platform
