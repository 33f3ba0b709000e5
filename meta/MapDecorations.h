#pragma once

#include "platform/core/Vec.h"
#include "platform/data/FieldCopyable.h"
#include "platform/render/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

// A background element of the level-select scene drifting by `Velocity` (units a second at 60
// frames a second) each frame: with `VerticalParallax` its x wraps between the vertical limits,
// otherwise its y is held between the horizontal limits.
class ParallaxScrolling : public platform::FieldCopyable<ParallaxScrolling, platform::Component> {
  public:
    platform::Vec2 Velocity{};
    platform::Vec2 VerticalLimit{};    // low, high
    platform::Vec2 HorizontalLimit{};  // low, high
    bool VerticalParallax = false;

    PLATFORM_JSON_FIELDS(Velocity, VerticalLimit, HorizontalLimit, VerticalParallax)

    // The anchored position one frame on from `position`.
    platform::Vec2 Next(platform::Vec2 position) const;

  protected:
    void Update() override;
};

// A decoration turning clockwise by `speed` degrees a second.
class RotateMe : public platform::FieldCopyable<RotateMe, platform::Component> {
  public:
    float speed = 0;

    PLATFORM_JSON_FIELDS(speed)

  protected:
    void Update() override;
};

// Lets a view template stop its object's animation or remove the object (0.1 s later).
class DisableAnimator : public platform::FieldCopyable<DisableAnimator, platform::Component> {
  public:
    void disableAnimator();
    void Suicide();

  protected:
    void Start() override;

  private:
    platform::Ref<platform::Animator> animator_;
};
