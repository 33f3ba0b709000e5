/*
 * Flies an effect by adding two movements each frame: a straight step toward the target's current
 * position and the change in a sine-based wobble. Move, or the first enabling, resets the wobble
 * and draws its random speeds, radii and signs, which Update then reads against the time since
 * that start. Arrival and loss of the target both end in Finish, which hands control to the stored
 * callback.
 */
#include "board/effects/EffectRandomMove.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/loop/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace {

float Now() {
    return static_cast<float>(platform::Engine::Current().time().time());
}

float Uniform(float a, float b) {
    return platform::Engine::Current().random().Range(a, b);
}

float Sign() {
    return platform::Engine::Current().random().Value() < 0.5f ? -1.0f : 1.0f;
}

// Turns the object within the screen's plane so that its x axis points along `toward`.
void Face(platform::Transform& own, platform::Vec3 toward) {
    // A zero vector has no direction, so the last rotation stays instead of turning to 0 degrees.
    if (toward.x == 0 && toward.y == 0) return;
    const float degrees = std::atan2(toward.y, toward.x) * 180.0f / std::numbers::pi_v<float>;
    own.SetEulerAngles({0, 0, degrees});
}

}  // namespace

EffectRandomMove& EffectRandomMove::Of(platform::SceneObject& effect) {
    return *effect.GetOrAddComponent<EffectRandomMove>();
}

void EffectRandomMove::OnEnable() {
    // When Move ran first, its values must stay: drawing them again would restart the clock and
    // the wobble in mid-flight.
    if (initialised_) return;
    InitializeDefault();
    InitRandomVariables();
}

void EffectRandomMove::Move(platform::Transform& target, std::function<void()> finish) {
    tTarget = &target.gameObject();
    hasTarget_ = true;
    // A second Move during a flight replaces the callback, and the earlier one is then not called.
    finish_ = std::move(finish);
    InitializeDefault();
    if (IsLookAt) Face(transform(), target.position() - transform().position());
    InitRandomVariables();
}

void EffectRandomMove::InitializeDefault() {
    smootRandomPos = {};
    oldSmootRandomPos = {};
    deltaSpeed = 0;
    startTime = 0;
    randomSpeed = 0;
    randomRadiusX = 0;
    randomRadiusY = 0;
    initialised_ = true;
}

void EffectRandomMove::InitRandomVariables() {
    // With speed 4 and range 1 this lies between -0.996 and 3.004, so the second frequency may be
    // negative.
    deltaSpeed = RandomMoveSpeed * Uniform(1, RandomRange * 1000 + 1) / 1000 - 1;
    startTime = Now();
    // Dividing by 100 after the draw makes the range for radius 1 run from 0.0005 to 1.
    randomRadiusX = Uniform(RandomMoveRadius / 20, RandomMoveRadius * 100) / 100;
    randomRadiusY = Uniform(RandomMoveRadius / 20, RandomMoveRadius * 100) / 100;
    randomSpeed = Uniform(RandomMoveSpeed / 20, RandomMoveSpeed * 100) / 100;
    randomDirection1 = Sign();
    randomDirection2 = Sign();
    randomDirection3 = Sign();
}

platform::Vec3 EffectRandomMove::GetTarPos() const {
    return tTarget ? tTarget->transform().position() : targetPos;
}

platform::Vec3 EffectRandomMove::UpdateSmootRandomhPos(float now) const {
    if (randomMoveCoordinates == RandomMoveCoordinates::None) return {};
    const float t = now - startTime;
    const float a = std::sin(t * randomSpeed);
    // Both waves are 0 at t = 0, so the wobble starts without a jump.
    const float c = std::sin(std::sin(t * deltaSpeed) + t * randomSpeed +
                             t * randomDirection1 * std::numbers::pi_v<float> / 2);
    const float x = randomRadiusX * a * randomDirection2;
    const float y = randomRadiusY * c * randomDirection3;
    switch (randomMoveCoordinates) {
        case RandomMoveCoordinates::XY:
            return {x, y, 0};
        case RandomMoveCoordinates::XZ:
            return {x, 0, y};
        case RandomMoveCoordinates::YZ:
            return {0, x, y};
        case RandomMoveCoordinates::XYZ:
            // The third axis is the signed mean of the other two: 0.4 and 0.2 give 0.3 or -0.3.
            return {x, y, (x + y) / 2 * randomDirection1};
        case RandomMoveCoordinates::None:
            break;
    }
    return {};
}

float EffectRandomMove::SpeedFactor(float now) const {
    if (Acceleration.empty()) return 1;
    // Without a positive duration the curve is read at time 1 from the start.
    const float t = AcceleraionTime > 0 ? (now - startTime) / AcceleraionTime : 1;
    if (t <= Acceleration.front().x) return Acceleration.front().y;
    for (size_t i = 1; i < Acceleration.size(); ++i) {
        const platform::Vec2 a = Acceleration[i - 1];
        const platform::Vec2 b = Acceleration[i];
        // Keys must be in rising time order, as the first one at or after t ends the search.
        // Between (0, 1) and (1, 3), t = 0.25 gives 1.5.
        if (t <= b.x) return b.x > a.x ? a.y + (b.y - a.y) * (t - a.x) / (b.x - a.x) : b.y;
    }
    return Acceleration.back().y;
}

void EffectRandomMove::Update() {
    if (!hasTarget_) return;
    if (!tTarget) {
        Finish();
        return;
    }
    platform::Transform& own = transform();
    const float now = Now();
    const platform::Vec3 goal = GetTarPos();
    const platform::Vec3 from = own.position();
    const float distance = platform::Vec3::Distance(from, goal);
    smootRandomPos = UpdateSmootRandomhPos(now);
    // The position already holds the earlier wobble, so only the difference is added: offsets 0.2
    // and then 0.5 add 0.3.
    const platform::Vec3 wobble = smootRandomPos - oldSmootRandomPos;
    const float step = SpeedFactor(now) * MoveSpeed * platform::Engine::Current().time().deltaTime();
    // Taking the goal itself when the step covers the distance prevents overshooting.
    platform::Vec3 next = step >= distance ? goal : from + (goal - from).Normalized() * step;
    // At distance 0.5 with ReduceDistance 2 a quarter of the wobble remains; a ReduceDistance of 0
    // leaves it at full strength and avoids the division.
    const float fade = ReduceDistance > 0 ? std::min(distance / ReduceDistance, 1.0f) : 1.0f;
    next = next + wobble * fade;
    // Follows the real displacement, wobble included, so it replaces the heading set by IsLookAt
    // once the effect moves.
    Face(own, next - from);
    own.SetPosition(next);
    oldSmootRandomPos = smootRandomPos;
    // The distance dates from before this step, so an effect that lands from farther away finishes
    // in a later frame.
    if (distance < kArriveDistance) Finish();
}

void EffectRandomMove::Finish() {
    hasTarget_ = false;
    tTarget = nullptr;
    // The flight is cleared and the callback moved out before the call, so the callback may start
    // a new Move without having its target or finish wiped.
    if (auto finish = std::move(finish_)) finish();
}
