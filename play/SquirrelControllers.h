#pragma once

#include <vector>

#include "platform/core/Vec.h"
#include "platform/routine/Timers.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class SceneObject;
}

// Squirrel effects that no screen of the game places any more; they act only through their own
// frame callbacks when a scene object carries them.

// Drops to a random spot on the ground line over 3 s ("Dropping"), then lands ("Landing").
class LittleSquirrelController : public platform::Copyable<LittleSquirrelController> {
  public:
    static constexpr float kMoveSeconds = 3;
    static constexpr float kGroundY = -2.9f;
    static constexpr float kSnapDistance = 0.05f;
    static constexpr float kDieDelay = 0.5f;

    // False while any squirrel is on its way down.
    static inline bool noSquirrelFlying = true;
    static inline std::vector<LittleSquirrelController*> publicList;  // not used

    // Destroys the object shortly after landing.
    bool moveToAndDie = false;

    bool IsMoving() const { return moving_; }
    platform::Vec3 Target() const { return target_; }

  protected:
    void Start() override;
    void Update() override;

  private:
    void Land();

    bool moving_ = false;
    float elapsed_ = 0;
    platform::Vec3 from_{};
    platform::Vec3 target_{};
    platform::TimerHandle die_;
};

// Keeps the scene's counter and makes squirrel faces under it.
class SquirrelCounterController : public platform::Copyable<SquirrelCounterController> {
  public:
    static inline platform::Ref<SquirrelCounterController> instance;

    // The face's view template.
    platform::Ref<platform::SceneObject> faceTemplate;

    // A face of the template under the counter at `position` (world); none without a counter or template.
    static platform::SceneObject* CreateSquirrelFace(platform::Vec3 position);

  protected:
    void Start() override;
};

// Slides to `targetPosition` (local) over 1 s, plays "End" and is destroyed 5 s later.
class SquirrelFaceController : public platform::Copyable<SquirrelFaceController> {
  public:
    static constexpr float kMoveSeconds = 1;
    static constexpr float kSnapDistance = 0.1f;
    static constexpr float kLifeAfterEnd = 5;

    platform::Vec3 targetPosition{};

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    bool moving_ = false;
    float elapsed_ = 0;
    platform::Vec3 from_{};
    platform::TimerHandle end_;
};
