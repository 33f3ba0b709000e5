#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class Animator;
class SceneObject;
class Text;
}  // namespace platform

// The daily challenge's warning line, with the gears, their colours, the laser and the two texts of its
// template. The live game only shows the line, once the board has moved in; the rest answers the
// laser routine of the in-level panel, which nothing starts.
class LaserCountDown : public platform::Copyable<LaserCountDown> {
  public:
    void ShowCordon();
    // Both gears shown and turning.
    void RotateGear();
    // Both gears shown, their colours changing.
    void SetChangeColor();
    void LaserAppear();
    void LaserHide();
    // Both texts show `text`, their animation restarted.
    void SetText(const std::string& text);

    platform::Ref<platform::SceneObject> objLeftGrear, objRightGrear, objCordon;
    platform::Ref<platform::Animator> leftColorAnimator, rightColorAnimator, leftGearAnimator,
        rightGearAnimator, laserAnimator;
    platform::Ref<platform::Text> txt_Left, txt_Right;

  protected:
    // Gears, line and laser start hidden.
    void Awake() override;

  private:
    // By name under its own object (a gear's animator on the gear); a copy finds its own.
    void Bind();
    void ShowGears();
    bool bound_ = false;
};
