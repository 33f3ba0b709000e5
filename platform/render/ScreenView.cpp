/*
 * Maps points between world and screen by a shift and one uniform scale; the two conversions undo
 * each other, and a camera's rotation is not read.
 */
#include "platform/render/ScreenView.h"

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneObject.h"

namespace platform {

ScreenView ScreenView::Main() {
    const Camera* camera = Camera::main();
    return camera ? Of(*camera) : Identity();
}

ScreenView ScreenView::Of(const Camera& camera) {
    ScreenView view;
    view.screenSize_ = Screen::size();
    view.eye_ = camera.transform().position();
    // The orthographic size is half the visible height and must not be zero: 1280 pixels at size 5
    // give 128 per unit.
    view.pixelsPerUnit_ = view.screenSize_.y / (2 * camera.orthographicSize());
    view.hasCamera_ = true;
    return view;
}

ScreenView ScreenView::Identity() {
    ScreenView view;
    view.screenSize_ = Screen::size();
    // An eye at the screen's centre cancels the half screen WorldToScreen adds, so x 100 stays
    // 100.
    view.eye_ = {view.screenSize_.x / 2, view.screenSize_.y / 2, 0};
    return view;
}

Vec3 ScreenView::WorldToScreen(Vec3 world) const {
    return {(world.x - eye_.x) * pixelsPerUnit_ + screenSize_.x / 2,
            (world.y - eye_.y) * pixelsPerUnit_ + screenSize_.y / 2, world.z - eye_.z};
}

Vec3 ScreenView::ScreenToWorld(Vec3 screen) const {
    return {(screen.x - screenSize_.x / 2) / pixelsPerUnit_ + eye_.x,
            (screen.y - screenSize_.y / 2) / pixelsPerUnit_ + eye_.y, screen.z + eye_.z};
}

}  // namespace platform
