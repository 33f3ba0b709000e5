#pragma once

#include <string>
#include <string_view>

#include "platform/core/Color.h"
#include "platform/core/Vec.h"

namespace platform {

class SceneObject;
class Text;

// Small pieces for views that the platform builds in code (the stand-ins' ad pages, the toast): they
// have no template, as the system draws them over the game.
namespace UiBuild {

// The sorting layer above every layer of the game; overlays sort on it.
inline constexpr std::string_view kOverlayLayer = "SdkOverlay";

// A root canvas at the scene's root on the overlay layer, at `order` within it. With `takesInput`
// it has a raycaster, so its raycast targets catch the pointer before anything of the game.
SceneObject* CreateOverlayCanvas(std::string name, int order, bool takesInput);

// A UI object under `parent` spanning the parent's shares `anchorMin`..`anchorMax`, grown by `size`
// and moved by `position` from there.
SceneObject* CreateRect(std::string name, SceneObject& parent, Vec2 anchorMin, Vec2 anchorMax,
                        Vec2 size = {0, 0}, Vec2 position = {0, 0});

// A text centred in a child filling `parent`, taking no pointer hits.
Text* AddLabel(SceneObject& parent, std::string text, int fontSize, Color color);

}  // namespace UiBuild
}  // namespace platform
