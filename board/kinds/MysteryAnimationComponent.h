#pragma once

#include "board/kinds/BubbleAnimationComponent.h"

// The mystery bubble's looks: its idle effect (in bodyEff), whose body shows the bubble's colour,
// and the reveal effect when it pops.
class MysteryAnimationComponent : public BubbleAnimationComponent {
  public:
    platform::Ref<platform::SceneObject> desEff;  // the reveal effect

    void PlayIdleAnimation() override;
    void PlayAbilityAnimation(const std::vector<std::any>& param) override;
    void BeforeDestory() override;
    void Destory() override;

  private:
    void FreeEffects();
};
