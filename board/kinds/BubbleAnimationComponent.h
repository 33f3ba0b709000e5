#pragma once

#include <any>
#include <functional>
#include <vector>

#include "board/bubble/BubbleBufferState.h"
#include "platform/scene/Ref.h"

class Bubble;

namespace platform {
class SceneObject;
}

// The per-bubble owner of a kind's animations and effects, made by the kind when it colours a new
// bubble and dropped when the bubble is recycled. The plain bubbles use this base, which animates
// nothing; the animated kinds derive their own.
class BubbleAnimationComponent {
  public:
    BubbleAnimationComponent() = default;
    virtual ~BubbleAnimationComponent() = default;
    BubbleAnimationComponent(const BubbleAnimationComponent&) = delete;
    BubbleAnimationComponent& operator=(const BubbleAnimationComponent&) = delete;

    Bubble* bubble = nullptr;
    platform::Ref<platform::SceneObject> bodyEff;  // the idle effect

    // The idle look of the kind, started when the kind colours a new bubble.
    virtual void PlayIdleAnimation() {}
    // Plays what a pending buffer state does when the bubble pops.
    virtual void PlayBuffer(BubbleBufferState /*state*/, const std::vector<std::any>& /*param*/) {}
    // The kind's ability (or the spider's drop) with the kind's argument.
    virtual void PlayAbilityAnimation(const std::vector<std::any>& /*param*/) {}
    // The dye's wash over the bubble; `recolour` runs 0.1 s into it, while the bubble is still this use.
    virtual void DeyEffect(std::function<void()> recolour);
    // The frozen prop's ice over the bubble and its break when the ice time ends.
    virtual void IceEffect() {}
    virtual void IceEndBrokenEffect() {}
    // Before the bubble's body is hidden for its pop.
    virtual void BeforeDestory() {}
    // Once, when the bubble is recycled.
    virtual void Destory() {}
};
