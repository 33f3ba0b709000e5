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
    if (from && to) Play(from->transform(), to->transform());
}

void TweenTransform::PlayReverseDelay() {
    gameObject().SetActive(true);
    if (from && to) Play(to->transform(), from->transform());
}

void TweenTransform::StartValue() {
    if (from) from->transform().CopyPoseFrom(transform());
}

void TweenTransform::EndValue() {
    if (to) to->transform().CopyPoseFrom(transform());
}

void TweenTransform::OnFinished(const std::function<void()>& action) {
    if (finishedFlag++ != 2) return;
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
    TweenPose(a, b, [](TweenTransform& self, Transform& a, Transform& b) { self.Loop(a, b); });
}

void TweenTransform::PingPong(Transform& a, Transform& b) {
    TweenPose(a, b, [](TweenTransform& self, Transform& a, Transform& b) { self.PingPong(b, a); });
}

void TweenTransform::Repeatedly(Transform& a, Transform& b) {
    SetPose(a);
    Transform& own = transform();
    const platform::Ref<SceneObject> start(&a.gameObject());
    const platform::Ref<TweenTransform> self(this);
    // Each property turns back on its own as soon as it arrives.
    Tween::LocalMove(own, b.localPosition(), duration).SetEase(curve()).OnComplete([self, start] {
        if (self && start)
            Tween::LocalMove(self->transform(), start->transform().localPosition(), self->duration);
    });
    Tween::LocalRotate(own, b.localEulerAngles(), duration, RotateMode::Full)
        .SetEase(curve())
        .OnComplete([self, start] {
            if (!self || !start) return;
            Tween::LocalRotate(self->transform(), start->transform().localEulerAngles(), self->duration,
                               RotateMode::Shortest)
                .SetEase(self->curve());
        });
    Tween::Scale(own, b.localScale(), duration).SetEase(curve()).OnComplete([self, start] {
        if (self && start) Tween::Scale(self->transform(), start->transform().localScale(), self->duration);
    });
}

void TweenTransform::SetPose(const Transform& pose) {
    transform().SetLocalPosition(pose.localPosition());
    transform().SetLocalEulerAngles(pose.localEulerAngles());
    transform().SetLocalScale(pose.localScale());
}

void TweenTransform::TweenPose(Transform& a, Transform& b, const Step& followUp) {
    const platform::Ref<TweenTransform> self(this);
    const platform::Ref<SceneObject> start(&a.gameObject());
    const platform::Ref<SceneObject> end(&b.gameObject());
    const auto counted = [self, start, end, followUp] {
        if (!self) return;
        self->OnFinished([&] {
            if (start && end) followUp(*self, start->transform(), end->transform());
        });
    };
    Transform& own = transform();
    Tween::LocalMove(own, b.localPosition(), duration).SetEase(curve()).OnComplete(counted);
    Tween::LocalRotate(own, b.localEulerAngles(), duration, RotateMode::Full)
        .SetEase(curve())
        .OnComplete(counted);
    Tween::Scale(own, b.localScale(), duration).SetEase(curve()).OnComplete(counted);
}
