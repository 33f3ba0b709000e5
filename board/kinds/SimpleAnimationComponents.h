#pragma once

#include "board/kinds/BubbleAnimationComponent.h"
#include "platform/routine/Routine.h"

class BenificChangeColorBubble;

// The animation objects of the kinds that only play effects.

// The universal bubble's: the base behaviour.
class UniversalAnimationComponent : public BubbleAnimationComponent {};

// The frozen prop's: the base behaviour, its ability showing nothing.
class PropFrozenAnimationComponent : public BubbleAnimationComponent {
  public:
    void PlayAbilityAnimation(const Params& /*param*/) override {}
};

// The dye's: the idle water in the dye's colour and the break in it.
class DeyAnimationComponent : public BubbleAnimationComponent {
  public:
    platform::Ref<platform::SceneObject> deyBrokenEff;

    void PlayIdleAnimation(EffectDef def) override;
    void PlayAbilityAnimation(const Params& /*param*/) override {}
    void PlayDestroyAnimation() override;
    void Destory() override;
};

// The colour changer's: the changer's colour cycle, a flash at every step.
class ChangeColorAnimationComponent : public BubbleAnimationComponent {
  public:
    platform::Ref<platform::SceneObject> lightEffect;
    platform::RoutineHandle cycleTask;
    BenificChangeColorBubble* bubbleComponent = nullptr;

    // Starts the cycle; its first step runs at once. Nothing while the level has no colours.
    void PlayAbilityAnimation(const Params& /*param*/) override;
    void PlayDestroyAnimation() override;
    void Destory() override;
    void playLightEffect();

  private:
    platform::Routine Cycle();
    void StopCycle();
};

// The lightning ball's: its strike.
class FlashAnimationComponent : public BubbleAnimationComponent {
  public:
    platform::Ref<platform::SceneObject> flashEffect;

    void PlayAbilityAnimation(const Params& /*param*/) override;
    void BeforeDestory() override;
    void Destory() override;
};
