#pragma once

#include <functional>

#include "platform/core/Vec.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class SceneObject;
class Transform;
}  // namespace platform

// Flies an effect to a target on a homing path: it leaves at a random angle off the straight line
// and turns onto it within its first moments, so a volley of copies fans out.
class EffectRandomMove : public platform::Component {
  public:
    static constexpr float kArriveDistance = 0.3f;
    static constexpr float kTurnSeconds = 0.3f;
    static constexpr float kMaxSideDegrees = 60;

    float speed = 6;  // world units per second

    // The effect's mover, added when it has none.
    static EffectRandomMove& Of(platform::SceneObject& effect);

    // Flies toward the target every frame; calls finish once, when within 0.3 units of it. A target
    // destroyed meanwhile ends the flight there, finish called all the same, so that what waits for
    // the arrival (a plane's strike) is not left waiting.
    void Move(platform::Transform& target, std::function<void()> finish);

  protected:
    void Update() override;

  private:
    platform::Ref<platform::SceneObject> target_;
    std::function<void()> finish_;
    platform::Vec3 startHeading_{};
    float elapsed_ = 0;
    bool moving_ = false;
};
