/*
 * Holds one program-wide set of callbacks behind Current and Set. Both the first value and each
 * later one pass through Filled, so a caller may invoke a member without testing it for empty.
 */
#include "board/kinds/KindPlay.h"

#include <utility>

namespace {

KindPlay Filled(KindPlay play) {
    if (!play.FlyingBubbles) play.FlyingBubbles = []() -> std::vector<Bubble*>* { return nullptr; };
    if (!play.ShootInterrupted) play.ShootInterrupted = [] {};
    if (!play.SetComboCount) play.SetComboCount = [](int) {};
    // Defaults to true, unlike the null and do-nothing answers around it.
    if (!play.IsColourShot) play.IsColourShot = [] { return true; };
    if (!play.Board) play.Board = []() -> IBubbleBoard* { return nullptr; };
    if (!play.IceSkill) play.IceSkill = [](const std::function<void()>&) {};
    if (!play.ClockSkill) play.ClockSkill = [] {};
    return play;
}

KindPlay& Stored() {
    static KindPlay play = Filled({});
    return play;
}

}  // namespace

const KindPlay& KindPlay::Current() {
    return Stored();
}

void KindPlay::Set(KindPlay play) {
    // Replaces the whole set in place, so a reference got earlier from Current sees the new
    // callbacks.
    Stored() = Filled(std::move(play));
}
