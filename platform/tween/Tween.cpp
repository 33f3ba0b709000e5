#include "platform/tween/Tween.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/PathTween.h"
#include "platform/tween/TweenRunner.h"
#include "platform/tween/ValueTween.h"

namespace platform {
namespace {

float ShortestAngle(float from, float to) {
    const float turn = std::remainder(to - from, 360.0f);  // in [-180, 180]
    return from + turn;
}

ValueTween<Vec3>::EndResolver RotationEnd(RotateMode mode) {
    if (mode == RotateMode::Full) return nullptr;
    return [](Vec3 start, Vec3 end) {
        return Vec3{ShortestAngle(start.x, end.x), ShortestAngle(start.y, end.y),
                    ShortestAngle(start.z, end.z)};
    };
}

}  // namespace

Tween Tween::Start(std::shared_ptr<TweenCore> core) {
    TweenRunner::Current().Add(core);
    return Tween(std::move(core));
}

template <Tweenable T>
Tween Tween::To(const Living& target, std::type_identity_t<std::function<T()>> getter,
                std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
    return Start(
        std::make_shared<ValueTween<T>>(target, std::move(getter), std::move(setter), end, duration));
}

template Tween Tween::To<float>(const Living&, std::function<float()>, std::function<void(float)>, float,
                                float);
template Tween Tween::To<int>(const Living&, std::function<int()>, std::function<void(int)>, int, float);
template Tween Tween::To<Vec2>(const Living&, std::function<Vec2()>, std::function<void(Vec2)>, Vec2, float);
template Tween Tween::To<Vec3>(const Living&, std::function<Vec3()>, std::function<void(Vec3)>, Vec3, float);
template Tween Tween::To<Color>(const Living&, std::function<Color()>, std::function<void(Color)>, Color,
                                float);

Tween Tween::Move(Transform& t, Vec3 end, float duration) {
    return To<Vec3>(
        t.gameObject(), [&t] { return t.position(); }, [&t](Vec3 v) { t.SetPosition(v); }, end, duration);
}

Tween Tween::LocalMove(Transform& t, Vec3 end, float duration) {
    return To<Vec3>(
        t.gameObject(), [&t] { return t.localPosition(); }, [&t](Vec3 v) { t.SetLocalPosition(v); }, end,
        duration);
}

Tween Tween::Scale(Transform& t, Vec3 end, float duration) {
    return To<Vec3>(
        t.gameObject(), [&t] { return t.localScale(); }, [&t](Vec3 v) { t.SetLocalScale(v); }, end, duration);
}

Tween Tween::Rotate(Transform& t, Vec3 end, float duration, RotateMode mode) {
    return Start(std::make_shared<ValueTween<Vec3>>(
        t.gameObject(), [&t] { return t.eulerAngles(); }, [&t](Vec3 v) { t.SetEulerAngles(v); }, end,
        duration, RotationEnd(mode)));
}

Tween Tween::LocalRotate(Transform& t, Vec3 end, float duration, RotateMode mode) {
    return Start(std::make_shared<ValueTween<Vec3>>(
        t.gameObject(), [&t] { return t.localEulerAngles(); }, [&t](Vec3 v) { t.SetLocalEulerAngles(v); },
        end, duration, RotationEnd(mode)));
}

Tween Tween::Path(const Living& target, std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                  std::vector<Vec3> waypoints, float duration, PathType type) {
    return Start(std::make_shared<PathTween>(target, std::move(getter), std::move(setter),
                                             std::move(waypoints), type, duration));
}

Tween Tween::Path(Transform& t, std::vector<Vec3> waypoints, float duration, PathType type) {
    return Path(
        t.gameObject(), [&t] { return t.position(); }, [&t](Vec3 v) { t.SetPosition(v); },
        std::move(waypoints), duration, type);
}

int Tween::KillTweensOf(const Living& target, bool complete) {
    return TweenRunner::Current().KillTweensOf(target, complete);
}

void Tween::KillAll() {
    TweenRunner::Current().KillAll();
}

TweenCore* Tween::Editable(const char* what) const {
    if (!core_ || core_->over()) return nullptr;
    if (core_->started() || core_->nested()) {
        Log::Error(std::string("Tween::") + what + ": set a tween up before it starts or joins a sequence");
        return nullptr;
    }
    return core_.get();
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenCore* core = Editable("SetEase")) core->ease = ease == Ease::Unset ? kDefaultEase : ease;
    return *this;
}

Tween& Tween::BindTo(const Living& other) {
    if (TweenCore* core = Editable("BindTo")) core->AdoptLife(other);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenCore* core = Editable("SetDelay")) core->delay = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenCore* core = Editable("SetLoops")) {
        core->loops = loops < 0 ? -1 : std::max(loops, 1);
        core->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (TweenCore* core = Editable("SetUnscaled")) core->unscaled = unscaled;
    return *this;
}

// Callbacks may be replaced at any time: the one in place when the moment comes is called.
Tween& Tween::OnUpdate(std::function<void()> action) {
    if (core_) core_->onUpdate = std::move(action);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
    if (core_) core_->onComplete = std::move(action);
    return *this;
}

Tween& Tween::OnWaypoint(std::function<void(int)> action) {
    if (core_) core_->onWaypoint = std::move(action);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!core_ || core_->over()) return;
    if (core_->nested()) {
        Log::Warning("Tween::Kill: a tween in a sequence goes with its sequence");
        return;
    }
    if (complete) core_->Complete();
    core_->Kill();
}

void Tween::Complete() {
    if (!core_ || core_->over()) return;
    if (core_->nested()) {
        Log::Warning("Tween::Complete: a tween in a sequence goes with its sequence");
        return;
    }
    core_->Complete();
}

bool Tween::IsPlaying() const {
    return core_ && !core_->over() && core_->TargetsAlive();
}

float Tween::Duration(bool includeLoops) const {
    if (!core_) return 0;
    if (!includeLoops) return static_cast<float>(core_->duration);
    return core_->loops < 0 ? -1.0f : static_cast<float>(core_->FullDuration());
}

}  // namespace platform
