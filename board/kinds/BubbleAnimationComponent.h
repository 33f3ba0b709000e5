#pragma once

#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "board/EffectDef.h"
#include "board/bubble/BubbleBufferState.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Ref.h"

class Bubble;

namespace platform {
class SceneObject;
}

// The per-bubble owner of a kind's animations and effects, made by the kind when it colours a new
// bubble and dropped when the bubble is recycled. Effects come from their pools and go back there,
// their holding field cleared. The plain bubbles use this base: an idle effect when the kind names
// one, and the four effects any bubble can show (electric charge, dye wash, ice mask, ice break).
class BubbleAnimationComponent {
  public:
    using Params = std::vector<std::any>;

    BubbleAnimationComponent() = default;
    // Stops the routines it runs on its bubble: a kind swap drops it while the bubble lives on.
    virtual ~BubbleAnimationComponent();
    BubbleAnimationComponent(const BubbleAnimationComponent&) = delete;
    BubbleAnimationComponent& operator=(const BubbleAnimationComponent&) = delete;

    Bubble* bubble = nullptr;
    platform::Ref<platform::SceneObject> bodyEff;
    platform::Ref<platform::SceneObject> electricEff;
    platform::Ref<platform::SceneObject> deyMaskEff;
    platform::Ref<platform::SceneObject> iceMaskEff;
    platform::Ref<platform::SceneObject> iceBrokenMaskEff;

    // The kind's idle effect on the bubble, played; nothing when the list lacks it.
    virtual void PlayIdleAnimation(EffectDef def);
    virtual void PlayIdleAnimation() {}
    // The kind's ability (or the spider's drop) with the kind's argument.
    virtual void PlayAbilityAnimation(const Params& /*param*/) {}
    // After the kind's ability, in the step of the pop that hides the body.
    virtual void PlayDestroyAnimation() {}
    // When the pop starts: the four shared effects go.
    virtual void BeforeDestory();
    // Once, when the bubble is recycled.
    virtual void Destory();
    // What a pending buffer state shows when the bubble pops: the electric charge.
    virtual void PlayBuffer(BubbleBufferState state, const Params& param);

    // A second charge replaces the first.
    void ElectricEffect();
    // The dye's wash; `callback` (the recolour) runs 0.1 s into it. Nothing for a bubble being killed.
    void DeyEffect(std::function<void()> callback);
    // The frozen prop's ice mask on the body, kept until the break or the pop; nothing for a bubble
    // being killed. Virtual for the tests that count what a kind asks.
    virtual void IceEffect(std::function<void()> callback = nullptr);
    // The mask goes and the ice bursts.
    virtual void IceEndBrokenEffect(std::function<void()> callback = nullptr);

  protected:
    // The kind's effectScale, 1 without a kind.
    float EffectScale() const;
    // An effect from its pool under parent at local position 0 with a uniform scale; none without a
    // template or parent.
    static platform::SceneObject* Take(EffectDef effect, platform::SceneObject* parent, float scale);
    // Back to its pool; the field is cleared.
    static void Return(platform::Ref<platform::SceneObject>& effect);
    // A routine on the bubble's object: it ends when the bubble is recycled or this component goes.
    platform::RoutineHandle RunOnBubble(platform::Routine routine);
    // The action, run only while this component lives (a timer or tween that outlives it).
    std::function<void()> WhileAlive(std::function<void()> action) const;
    std::weak_ptr<char> Life() const { return life_; }

  private:
    platform::Routine Wash(std::function<void()> callback);
    platform::Routine Ice(std::function<void()> callback);
    platform::Routine IceBreak(std::function<void()> callback);

    std::vector<platform::RoutineHandle> routines_;
    std::shared_ptr<char> life_ = std::make_shared<char>();
};
