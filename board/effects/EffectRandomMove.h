#pragma once

#include <functional>
#include <vector>

#include "platform/core/Vec.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class SceneObject;
class Transform;
}  // namespace platform

// Flies an effect to a target at a set speed with a random wobble across its path that fades over
// the last ReduceDistance units, and calls back on arrival; a volley of copies so spreads out.
class EffectRandomMove : public platform::Component {
  public:
    enum class RandomMoveCoordinates { None = 0, XY = 1, XZ = 2, YZ = 3, XYZ = 4 };

    static constexpr float kArriveDistance = 0.3f;

    float RandomMoveRadius = 1;  // how far the wobble strays
    float RandomMoveSpeed = 4;   // how fast it wobbles
    float RandomRange = 1;       // spread of the wobble's second frequency
    float ReduceDistance = 1;    // the wobble fades over this last stretch
    RandomMoveCoordinates randomMoveCoordinates = RandomMoveCoordinates::XY;
    // Speed factor over normalised time: keys (time, factor), linear between them; none: 1.
    std::vector<platform::Vec2> Acceleration;
    float AcceleraionTime = 1;  // seconds that normalised time 1 stands for
    bool IsLookAt = false;      // faces the target as the flight starts
    float MoveSpeed = 6;        // world units per second

    // The effect's mover, added when it has none.
    static EffectRandomMove& Of(platform::SceneObject& effect);

    // Flies toward the target every frame; calls finish once, when within 0.3 units of it. A target
    // destroyed meanwhile ends the flight there, finish called all the same, so that what waits for
    // the arrival (a plane's strike) is not left waiting.
    void Move(platform::Transform& target, std::function<void()> finish);

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    void InitializeDefault();
    void InitRandomVariables();
    // The target's position; targetPos without one.
    platform::Vec3 GetTarPos() const;
    // This frame's wobble offset across the path.
    platform::Vec3 UpdateSmootRandomhPos(float now) const;
    float SpeedFactor(float now) const;
    void Finish();

    platform::Ref<platform::SceneObject> tTarget;
    bool hasTarget_ = false;     // a target was set: its loss ends the flight
    platform::Vec3 targetPos{};  // where a flight without a target object would go; nothing sets it
    platform::Vec3 smootRandomPos{};
    platform::Vec3 oldSmootRandomPos{};
    float deltaSpeed = 0;
    float startTime = 0;
    float randomSpeed = 0;
    float randomRadiusX = 0;
    float randomRadiusY = 0;
    float randomDirection1 = 1;
    float randomDirection2 = 1;
    float randomDirection3 = 1;
    bool initialised_ = false;
    std::function<void()> finish_;
};
