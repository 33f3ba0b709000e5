#pragma once

#include <vector>

#include "board/kinds/BubbleAnimationComponent.h"

// The paper plane's: when it pops, a plane flies to the main target, which becomes a plane bubble,
// and copies strike the extra targets.
class PlaneAnimationComponent : public BubbleAnimationComponent {
  public:
    static constexpr float kCopyDelay = 0.3f;
    static constexpr float kBlastSeconds = 0.5f;

    platform::Ref<platform::SceneObject> planeEffect;
    std::vector<platform::Ref<platform::SceneObject>> copyBubbleEffects;

    // Under the bubble's body object.
    void PlayIdleAnimation(EffectDef def) override;
    // Element 0 a list of two values: the main target (Bubble*) and the extra targets
    // (std::vector<Bubble*>); anything else does nothing.
    void PlayAbilityAnimation(const Params& param) override;
    void BeforeDestory() override;
    void Destory() override;

    // The blast on a copy's target that is still there.
    static void OnCopyPlaneArrive(Bubble* target);

  private:
    void SendPlane(Bubble* cloneTarget);
    void SendCopies(const std::vector<Bubble*>& targets);
};
