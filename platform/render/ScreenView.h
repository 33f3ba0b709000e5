#pragma once

#include "platform/core/Vec.h"

namespace platform {

class Camera;

// How world points map to screen points: through a camera, or one to one (a world unit is a
// design pixel, origin at the screen's bottom left) when the scene has no camera.
class ScreenView {
  public:
    // Through the main camera of the current scene, else one to one.
    static ScreenView Main();
    static ScreenView Of(const Camera& camera);
    static ScreenView Identity();

    // z of the result is the distance in front of the camera.
    Vec3 WorldToScreen(Vec3 world) const;
    // `screen.z` is the distance in front of the camera.
    Vec3 ScreenToWorld(Vec3 screen) const;
    // Screen pixels per world unit.
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    Vec2 screenSize() const { return screenSize_; }
    bool hasCamera() const { return hasCamera_; }

  private:
    Vec3 eye_{};
    Vec2 screenSize_{};
    float pixelsPerUnit_ = 1;
    bool hasCamera_ = false;
};

}  // namespace platform
