#include "framework/core/EffectDestory.h"

#include "platform/loop/Engine.h"
#include "platform/scene/SceneObject.h"

void EffectDestory::Start() {
    if (IsEnableRandom) Life = platform::Engine::Current().random().Range(LifeMin, LifeMax);
    // Bound to this component, so the timer goes with an object destroyed earlier.
    Invoke([this] { platform::Destroy(&gameObject()); }, Life);
}
