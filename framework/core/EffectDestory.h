#pragma once

#include "platform/json/JsonRecord.h"
#include "platform/scene/Component.h"

// Destroys its object a while after it starts: after Life seconds, or after a random life between
// LifeMin and LifeMax (kept in Life) when IsEnableRandom. Values come from the effect's template.
class EffectDestory : public platform::Copyable<EffectDestory> {
  public:
    bool IsEnableRandom = false;
    float Life = 1;
    float LifeMin = 0;
    float LifeMax = 1;
    PLATFORM_JSON_FIELDS(IsEnableRandom, Life, LifeMin, LifeMax)

  protected:
    void Start() override;
};
