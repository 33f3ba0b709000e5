#include "framework/core/CheckAnimationStateOver.h"

#include <utility>

#include "platform/loop/Engine.h"
#include "platform/render/Animator.h"

void CheckAnimationStateOver::action(const platform::Animator& ani, std::function<void()> ac) {
    if (_time == 0) {
        const float speed = ani.currentStateSpeed();
        // A stopped state would never end: it counts as played at its own pace.
        _time = ani.GetCurrentClipLength() / (speed > 0 ? speed : 1);
    }
    _disposable.Dispose();
    _disposable = platform::Engine::Current().timers().After(_time, *this, std::move(ac));
}
