#include "board/effects/TweenScaleController.h"

#include <algorithm>

#include "platform/loop/Engine.h"
#include "platform/scene/Transform.h"

namespace {

float Now() {
    return static_cast<float>(platform::Engine::Current().time().time());
}

}  // namespace

void TweenScaleController::Play(float /*d*/) {
    // A start 10 s back makes the first frame begin the second half-period, from `to` toward `from`.
    delay = 10;
    startTime = Now() - delay;
    pingPongCount = 0;
    duration = 0.5f;
    IsOn = true;
}

void TweenScaleController::Update() {
    if (!IsOn) return;
    const float now = Now();
    const float elapsed = std::max(0.0f, now - startTime);
    if (elapsed < duration) {
        float a = elapsed / duration;
        if (pingPongCount % 2 == 1) a = 1 - a;
        a = std::clamp(a, 0.0f, 1.0f);
        const float s = from + (to - from) * a;
        transform().SetLocalScale({s, s, s});
    } else if (isLoop) {
        startTime = now;
        ++pingPongCount;
    }
}
