#pragma once

#include <cstdint>

#include "platform/json/JsonRecord.h"
#include "platform/scene/Component.h"

// A looping ping-pong pulse of the uniform scale between two factors (the aim line's dots), each
// half-period in `duration` seconds of game time. Templates may name it with its two factors.
class TweenScaleController : public platform::Copyable<TweenScaleController> {
  public:
    float from = 1;
    float to = 1;
    PLATFORM_JSON_FIELDS(from, to)

    float duration = 0.5f;
    bool isLoop = false;  // set once the component is first active
    float startTime = 0;
    int pingPongCount = 0;
    bool IsOn = false;
    float delay = 0;
    unsigned Index = 0;  // not read

    // The argument is not read. The pulse starts at once from the `to` end.
    void Play(float d = 0);
    // The scale stays where it is.
    void Stop() { IsOn = false; }

  protected:
    void Start() override { isLoop = true; }
    void Update() override;
};
