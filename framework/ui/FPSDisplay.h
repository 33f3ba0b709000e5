#pragma once

#include "platform/json/JsonRecord.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"

// Shows the mean frame rate of the last `updateInterval` seconds on the text of its object, red
// below 10, yellow below 30, green otherwise.
class FPSDisplay : public platform::Copyable<FPSDisplay> {
  public:
    float updateInterval = 0.5f;

    PLATFORM_JSON_FIELDS(updateInterval)

  protected:
    void Start() override;
    void Update() override;

  private:
    float accum = 0;
    int frames = 0;
    float timeleft = 0;
    platform::Ref<platform::Text> uitext;
};
