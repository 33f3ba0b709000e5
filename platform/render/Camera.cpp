/*
 * Looks up the main camera and answers questions about screen size and coordinates through Screen
 * and ScreenView, so the camera itself holds no copy of the screen's size.
 */
#include "platform/render/Camera.h"

#include <memory>

#include "platform/loop/Engine.h"
#include "platform/render/Screen.h"
#include "platform/render/ScreenView.h"

namespace platform {
namespace {
// The engine's main camera, found once and kept while it stays alive and active.
struct MainCamera {
    Ref<Camera> camera;
};
}  // namespace

Camera* Camera::main() {
    if (!Engine::HasCurrent()) return nullptr;
    Engine& engine = Engine::Current();
    std::shared_ptr<void>& slot = engine.ServiceSlot<MainCamera>();
    // Created on first use in the slot of the current engine, so the cached camera belongs to that
    // engine.
    if (!slot) slot = std::make_shared<MainCamera>();
    Ref<Camera>& cached = static_cast<MainCamera*>(slot.get())->camera;
    // A camera that is gone or disabled fails this test and the scene is searched again. A search
    // that finds nothing leaves null, so the next call searches anew.
    if (Camera* camera = cached.Get(); camera && camera->isActiveAndEnabled()) return camera;
    cached = engine.scene().FindObjectOfType<Camera>();
    return cached.Get();
}

float Camera::aspect() const {
    const Vec2 size = Screen::size();
    return size.x / size.y;
}

int Camera::pixelWidth() const {
    return Screen::width();
}

int Camera::pixelHeight() const {
    return Screen::height();
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ScreenView::Of(*this).ScreenToWorld(screen);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return ScreenView::Of(*this).WorldToScreen(world);
}

}  // namespace platform
