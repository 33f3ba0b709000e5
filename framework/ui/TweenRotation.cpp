/*
 * Picks the ends of a rotation play and builds its two kinds of turn.
 */
#include "framework/ui/TweenRotation.h"

using platform::RotateMode;
using platform::Tween;

void TweenRotation::PlayForwardDelay() {
    gameObject().SetActive(true);
    // With from 0, to 90 and isClockwise set, forward runs from 90 to 0.
    if (isClockwise) {
        Play(to, from);
    } else {
        Play(from, to);
    }
}

void TweenRotation::PlayReverseDelay() {
    gameObject().SetActive(true);
    if (isClockwise) {
        Play(from, to);
    } else {
        Play(to, from);
    }
}

Tween TweenRotation::TweenTo(platform::Vec3 end) {
    return Tween::Rotate(transform(), end, duration, RotateMode::Full).SetEase(curve());
}

Tween TweenRotation::TweenBack(platform::Vec3 end) {
    // From 359 back to 0 this turns one degree onward, not 359 degrees back.
    return Tween::LocalRotate(transform(), end, duration, RotateMode::Shortest).SetEase(curve());
}
