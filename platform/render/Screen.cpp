/*
 * Gives the current render system's screen size, or the design size without one.
 */
#include "platform/render/Screen.h"

#include "platform/render/RenderSystem.h"

namespace platform {

Vec2 Screen::size() {
    const RenderSystem* render = RenderSystem::Current();
    return render ? render->screenSize() : kDesignSize;
}

}  // namespace platform
