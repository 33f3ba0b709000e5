#include "platform/tween/TweenRunner.h"

#include <algorithm>

#include "platform/loop/EngineService.h"

namespace platform {

TweenRunner& TweenRunner::Current() {
    return ServiceOf<TweenRunner>(Engine::Current());
}

void TweenRunner::RunStage() {
    // Tweens made by callbacks during this phase wait for the next frame.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        const std::shared_ptr<TweenCore> tween = tweens_[i];
        if (tween->nested()) continue;
        tween->Advance(tween->unscaled ? time_.unscaledDeltaTime() : time_.deltaTime());
    }
    std::erase_if(tweens_, [](const auto& t) { return t->over() || t->nested(); });
}

int TweenRunner::KillTweensOf(const Living& target, bool complete) {
    int killed = 0;
    // Completing may call back into game code that makes tweens: walk a copy.
    const auto tweens = tweens_;
    for (const auto& tween : tweens) {
        if (tween->over() || tween->nested() || !tween->TargetsAlive() || tween->target() != &target)
            continue;
        if (complete) tween->Complete();
        tween->Kill();
        ++killed;
    }
    return killed;
}

void TweenRunner::KillAll() {
    for (const auto& tween : tweens_) tween->Kill();
}

size_t TweenRunner::count() const {
    return std::count_if(tweens_.begin(), tweens_.end(),
                         [](const auto& t) { return !t->over() && !t->nested(); });
}

}  // namespace platform
