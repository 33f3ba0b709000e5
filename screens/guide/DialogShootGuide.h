#pragma once

#include "platform/tween/Sequence.h"
#include "screens/guide/GuideDialog.h"

// Teaches shooting: the aim line sweeps between two angles while a hand slides along; the hand
// fires a tutorial shot at the aim point. It refuses to close until the sweep has begun.
class DialogShootGuide : public GuideDialog {
  public:
    void AddEvent() {}
    void MoveShoot() {}
    // Sweep angles (degrees) on a long screen and on any other; seconds of each half; the hand's
    // anchored y range.
    static constexpr float kLongHigh = 62, kLongLow = 53, kHigh = 55, kLow = 40;
    static constexpr float kHalfSeconds = 3;
    static constexpr float kHandTop = -20, kHandBottom = -170;

    DialogShootGuide();
    // [world position of the aim point]
    void OnInit(std::vector<std::any> args) override;
    void OnClick(platform::Transform& target) override;
    void Close() override;

    platform::Ref<platform::SceneObject> Btn_Hand;

  protected:
    void OnDestroy() override;

  private:
    platform::Vec3 aimPoint_{};
    platform::Sequence handSweep_;
    float handY_ = kHandTop;
};
