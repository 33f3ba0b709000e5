/*
 * Small per-frame and on-demand behaviours for scene objects: drifting, turning, and stopping or
 * removing an object.
 */
#include "meta/MapDecorations.h"

#include <algorithm>

#include "platform/loop/Engine.h"
#include "platform/render/Animator.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace {
constexpr float kDesignFrameRate = 60;
constexpr double kSuicideDelay = 0.1;
}  // namespace

platform::Vec2 ParallaxScrolling::Next(platform::Vec2 position) const {
    // A fixed step per call, whatever the real frame time: a velocity of 30 moves 0.5 each frame.
    platform::Vec2 p = position + Velocity / kDesignFrameRate;
    if (VerticalParallax) {
        // Passing one limit lands exactly on the other, dropping the overshoot; y is left
        // unbounded here.
        if (p.x < VerticalLimit.x) {
            p.x = VerticalLimit.y;
        } else if (p.x > VerticalLimit.y) {
            p.x = VerticalLimit.x;
        }
    } else {
        p.y = std::clamp(p.y, HorizontalLimit.x, HorizontalLimit.y);
    }
    return p;
}

void ParallaxScrolling::Update() {
    if (auto* rect = GetComponent<platform::RectTransform>())
        rect->SetAnchoredPosition(Next(rect->anchoredPosition()));
}

void RotateMe::Update() {
    platform::Vec3 euler = transform().localEulerAngles();
    // Scaled by real frame time, unlike the drift: speed 90 turns 45 degrees in half a second.
    euler.z -= speed * platform::Engine::Current().time().deltaTime();
    transform().SetLocalEulerAngles(euler);
}

void DisableAnimator::Start() {
    animator_ = GetComponent<platform::Animator>();
}

void DisableAnimator::disableAnimator() {
    // The engine has no separate legacy animation: the animator is the only one to stop.
    if (animator_) animator_->SetEnabled(false);
}

void DisableAnimator::Suicide() {
    // Destroys the whole object, not just this component.
    platform::SceneObject* object = &gameObject();
    Invoke([object] { platform::Destroy(object); }, kSuicideDelay);
}
