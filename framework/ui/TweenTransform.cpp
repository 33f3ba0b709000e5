/*
 * Moves an object between the poses of two reference objects with separate move, rotate and scale
 * tweens. A play request is checked, waits out the delay in the base class, and then runs the
 * chosen style. Once, Loop and PingPong go through TweenPose, whose completions meet in the
 * finishedFlag counter before the next step runs; Repeatedly bypasses the counter.
 */
#include "framework/ui/TweenTransform.h"

#include <any>
#include <string>

#include "framework/core/DebugUtils.h"

using platform::RotateMode;
using platform::SceneObject;
using platform::Transform;
using platform::Tween;

bool TweenTransform::ErrorTip() {
    if (from && to) return false;
    DebugUtils::LogError(
        {"物体" + gameObject().name(), std::string("TweenTransform脚本上，From或To没有赋值")});
    return true;
}

void TweenTransform::PlayForward() {
    if (!ErrorTip()) UITweener::PlayForward();
}

void TweenTransform::PlayReverse() {
    if (!ErrorTip()) UITweener::PlayReverse();
}

void TweenTransform::PlayForwardDelay() {
    gameObject().SetActive(true);
    // Checked again because the delay lies between the request and this call, and a reference may
    // have gone by then.
    if (from && to) Play(from->transform(), to->transform());
}

void TweenTransform::PlayReverseDelay() {
    gameObject().SetActive(true);
    if (from && to) Play(to->transform(), from->transform());
}

void TweenTransform::StartValue() {
    // This moves the reference object itself, so whatever else uses it sees the new pose.
    if (from) from->transform().CopyPoseFrom(transform());
}

void TweenTransform::EndValue() {
    if (to) to->transform().CopyPoseFrom(transform());
}

void TweenTransform::OnFinished(const std::function<void()>& action) {
    // The old count is compared: the completions see 0, 1 and 2, and only the one that sees 2 goes
    // on. The count belongs to the component, not to a single pass.
    if (finishedFlag++ != 2) return;
    // Reset before the action, because Loop and PingPong start the next pass inside it and that
    // pass must count from 0.
    finishedFlag = 0;
    action();
}

void TweenTransform::Play(Transform& a, Transform& b) {
    switch (style) {
        case TweenStyle::Once:
            return Once(a, b);
        case TweenStyle::Loop:
            return Loop(a, b);
        case TweenStyle::Repeatedly:
            return Repeatedly(a, b);
        case TweenStyle::PingPong:
            return PingPong(a, b);
    }
}

void TweenTransform::Once(Transform& a, Transform& b) {
    SetPose(a);
    TweenPose(a, b, [](TweenTransform& self, Transform&, Transform&) { self.RaiseFinished(); });
}

void TweenTransform::Loop(Transform& a, Transform& b) {
    SetPose(a);
    // The next pass begins from the completion callback, not by direct recursion, and SetPose
    // makes the object jump back to the start.
    TweenPose(a, b, [](TweenTransform& self, Transform& a, Transform& b) { self.Loop(a, b); });
}

void TweenTransform::PingPong(Transform& a, Transform& b) {
    // Swapping the ends turns the object round. There is no SetPose, so the first leg sets out
    // from the current pose.
    TweenPose(a, b, [](TweenTransform& self, Transform& a, Transform& b) { self.PingPong(b, a); });
}

void TweenTransform::Repeatedly(Transform& a, Transform& b) {
    SetPose(a);
    Transform& own = transform();
    // Held as a reference that can be tested, since the start object may be destroyed before the
    // way out ends.
    const platform::Ref<SceneObject> start(&a.gameObject());
    // Each property turns back on its own as soon as it arrives. The completions reach into this
    // component, so each tween is bound to it as well as to its transform.
    Tween::LocalMove(own, b.localPosition(), duration)
        .BindTo(*this)
        .SetEase(curve())
        .OnComplete([this, start] {
            // The start pose is read now, so the way back leads to where the start object is at
            // this moment.
            if (start) Tween::LocalMove(transform(), start->transform().localPosition(), duration);
        });
    Tween::LocalRotate(own, b.localEulerAngles(), duration, RotateMode::Full)
        .BindTo(*this)
        .SetEase(curve())
        .OnComplete([this, start] {
            if (!start) return;
            Tween::LocalRotate(transform(), start->transform().localEulerAngles(), duration,
                               RotateMode::Shortest)
                .SetEase(curve());
        });
    Tween::Scale(own, b.localScale(), duration).BindTo(*this).SetEase(curve()).OnComplete([this, start] {
        if (start) Tween::Scale(transform(), start->transform().localScale(), duration);
    });
}

void TweenTransform::SetPose(const Transform& pose) {
    transform().SetLocalPosition(pose.localPosition());
    transform().SetLocalEulerAngles(pose.localEulerAngles());
    transform().SetLocalScale(pose.localScale());
}

void TweenTransform::TweenPose(Transform& a, Transform& b, const Step& followUp) {
    // The callbacks outlive this call, so they keep testable references instead of the Transform
    // parameters.
    const platform::Ref<SceneObject> start(&a.gameObject());
    const platform::Ref<SceneObject> end(&b.gameObject());
    const auto counted = [this, start, end, followUp] {
        OnFinished([&] {
            // If either end is gone the chain stops here: no further pass starts and onFinished is
            // not raised.
            if (start && end) followUp(*this, start->transform(), end->transform());
        });
    };
    Transform& own = transform();
    // The pose of `b` is read once as the pass starts; moving `b` later affects only a later pass.
    Tween::LocalMove(own, b.localPosition(), duration).BindTo(*this).SetEase(curve()).OnComplete(counted);
    Tween::LocalRotate(own, b.localEulerAngles(), duration, RotateMode::Full)
        .BindTo(*this)
        .SetEase(curve())
        .OnComplete(counted);
    Tween::Scale(own, b.localScale(), duration).BindTo(*this).SetEase(curve()).OnComplete(counted);
}
