#include "platform/render/Camera.h"

#include "platform/loop/Engine.h"
#include "platform/render/Screen.h"
#include "platform/render/ScreenView.h"

namespace platform {

Camera* Camera::main() {
    if (!Engine::HasCurrent()) return nullptr;
    return Engine::Current().scene().FindObjectOfType<Camera>();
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
