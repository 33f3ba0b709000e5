// Placeholder bodies of the flight, pop, fall and shake routines; replaced by their real ones.
#include "board/bubble/Bubble.h"

void Bubble::ShootBubble() {}

void Bubble::UpdateMove() {}

platform::Routine Bubble::Kill(float /*offset*/, EliminateType /*eliminateType*/,
                               std::function<void(Bubble*)> callback) {
    if (callback) callback(this);
    co_return;
}

float Bubble::GetKillDelayTime(float /*offset*/) const {
    return 0;
}

platform::Routine Bubble::SycCoverProcess(float /*offset*/, bool /*delay*/) {
    co_return;
}

platform::Routine Bubble::SycFishCoverProcess(float /*offset*/) {
    co_return;
}

platform::Routine Bubble::drop(float /*wait*/) {
    co_return;
}

platform::Routine Bubble::shootUp(float /*point*/) {
    co_return;
}

void Bubble::Shaking() {}

void Bubble::moveTo(platform::Vec3 /*destination*/, float /*duration*/, platform::Vec3 /*manipulate*/) {}

void Bubble::MoveAndScsle(platform::Vec3 /*destination*/, float /*scale*/, float /*duration*/,
                          platform::Vec3 /*manipulate*/, std::function<void()> /*callback*/) {}
