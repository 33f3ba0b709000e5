#pragma once

#include "board/kinds/BubbleAnimationComponent.h"

// The puffer fish's: it swims its path through the board with its splashes, then goes.
class AirAnimationComponent : public BubbleAnimationComponent {
  public:
    static constexpr float kSwimSpeed = 6.5f;  // world units per second
    static constexpr double kGoneSeconds = 2;  // after the swim, the fish is recycled

    platform::Ref<platform::SceneObject> shakeEffect;
    platform::Ref<platform::SceneObject> waterEffect;
    platform::Ref<platform::SceneObject> finishWaterEff;

    // Element 0 the path (a list of 3D points, the fish's position first). Nothing at all without
    // the start splash in the effect list.
    void PlayAbilityAnimation(const Params& param) override;
    void PlayDestroyAnimation() override;
    void Destory() override;

  private:
    void OnSwimEnd();
};
