#pragma once

#include "platform/scene/Component.h"

namespace platform {

// Marks a canvas whose graphics take pointer hits. Graphics answer hits only when the canvas
// nearest above them has an enabled raycaster, so a nested canvas needs its own.
class GraphicRaycaster : public Copyable<GraphicRaycaster> {};

}  // namespace platform
