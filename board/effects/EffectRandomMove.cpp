#include "board/effects/EffectRandomMove.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/loop/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

EffectRandomMove& EffectRandomMove::Of(platform::SceneObject& effect) {
    return *effect.GetOrAddComponent<EffectRandomMove>();
}

void EffectRandomMove::Move(platform::Transform& target, std::function<void()> finish) {
    target_ = &target.gameObject();
    finish_ = std::move(finish);
    elapsed_ = 0;
    moving_ = true;
    const platform::Vec3 toward = target.position() - transform().position();
    const float side = platform::Engine::Current().random().Range(-kMaxSideDegrees, kMaxSideDegrees) *
                       std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(side);
    const float s = std::sin(side);
    startHeading_ = platform::Vec3{toward.x * c - toward.y * s, toward.x * s + toward.y * c, 0}.Normalized();
}

void EffectRandomMove::Update() {
    if (!moving_) return;
    if (!target_) {
        moving_ = false;
        if (auto finish = std::move(finish_)) finish();
        return;
    }
    const float dt = platform::Engine::Current().time().deltaTime();
    elapsed_ += dt;
    platform::Transform& own = transform();
    const platform::Vec3 goal = target_->transform().position();
    const platform::Vec3 toward = goal - own.position();
    const float distance = toward.Length();
    const float step = speed * dt;
    if (distance > kArriveDistance) {
        const float straight = std::clamp(elapsed_ / kTurnSeconds, 0.0f, 1.0f);
        platform::Vec3 heading =
            platform::Vec3::Lerp(startHeading_, toward.Normalized(), straight).Normalized();
        if (heading == platform::Vec3{}) heading = toward.Normalized();
        own.SetPosition(step >= distance ? goal : own.position() + heading * step);
        if (platform::Vec3::Distance(own.position(), goal) > kArriveDistance) return;
    }
    moving_ = false;
    if (auto finish = std::move(finish_)) finish();
}
