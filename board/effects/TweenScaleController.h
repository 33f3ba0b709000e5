#pragma once

#include "platform/core/Vec.h"
#include "platform/scene/Component.h"

// A scale pulse between two scales, half a second each way, until the object goes.
class TweenScaleController : public platform::Component {
  public:
    static constexpr float kHalfSeconds = 0.5f;

    platform::Vec3 from{1, 1, 1};
    platform::Vec3 to{1, 1, 1};

    // The argument is not read: the pulse always takes its half-second steps.
    void Play(float d = 0);
};
