#pragma once

#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace platform {
class SpriteRenderer;
}

// Pulses a bubble's highlight between clear and opaque while it is shown, each half taking
// GameSetting::HighFlashingTime; the level controller adds it for the first tutorial.
class HighTween : public platform::Component {
  public:
    bool isShowTween = false;

    // From the renderer's alpha to `to`, then back towards `from`, for as long as it is shown.
    void PingPong(platform::SpriteRenderer* image, float from, float to);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    platform::SpriteRenderer* renderer_ = nullptr;
    platform::Tween tween_;
};
