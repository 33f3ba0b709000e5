#include "board/kinds/BubbleAnimationComponent.h"

#include "board/bubble/Bubble.h"
#include "platform/loop/Engine.h"

namespace {
constexpr double kDeyRecolourSeconds = 0.1;
}

void BubbleAnimationComponent::DeyEffect(std::function<void()> recolour) {
    if (!bubble || !recolour) return;
    platform::Engine::Current().timers().After(kDeyRecolourSeconds, *bubble,
                                               bubble->ForThisUse(std::move(recolour)));
}
