#pragma once

#include <any>
#include <vector>

#include "board/bubble/BubbleBufferState.h"

class Bubble;
class BubbleAnimationComponent;

// One pending state.
struct Buffer {
    explicit Buffer(BubbleBufferState state) : bufferState(state) {}
    BubbleBufferState bufferState;
};

// The pending states of one bubble, each at most once. A bubble without an animation object takes
// no state, since only the animation object can play one. Main thread only.
class BubbleBuffer {
  public:
    explicit BubbleBuffer(Bubble* owner) : bubble(owner) {}

    Bubble* bubble;
    std::vector<Buffer> buffers;

    BubbleAnimationComponent* animation() const;
    void SetBuffer(BubbleBufferState state);
    bool IsContainBuffer(BubbleBufferState state) const;
    // Plays the state once and removes it; nothing when it is not pending.
    void Excute(BubbleBufferState state, const std::vector<std::any>& param);
    void RemoveBuffer(BubbleBufferState state);
    void Clear();
};
