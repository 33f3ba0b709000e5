#pragma once

#include <functional>

#include "platform/routine/Timers.h"
#include "platform/scene/Component.h"

namespace platform {
class Animator;
}

// Calls back once an animator's current animation has played through. It stays on the animator's
// object after its first use and keeps the length it measured then, whatever animation plays later.
class CheckAnimationStateOver : public platform::Copyable<CheckAnimationStateOver> {
  public:
    // Measures the first call's clip (length / state speed; 0 without a clip), then cancels the
    // pending call, if any, and calls `ac` that many seconds from now. The timer dies with this object.
    void action(const platform::Animator& ani, std::function<void()> ac);

  private:
    float _time = 0;
    platform::TimerHandle _disposable;
};
