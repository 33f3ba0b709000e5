#pragma once

#include <any>
#include <vector>

#include "board/bubble/BubbleBufferState.h"

class Bubble;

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

    // Plays what a pending buffer state does when the bubble pops.
    virtual void PlayBuffer(BubbleBufferState /*state*/, const std::vector<std::any>& /*param*/) {}
    // Before the bubble's body is hidden for its pop.
    virtual void BeforeDestory() {}
    // Once, when the bubble is recycled.
    virtual void Destory() {}
};
