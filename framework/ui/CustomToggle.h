#pragma once

#include "platform/data/FieldCopyable.h"
#include "platform/data/TemplateFields.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Signal.h"

// A two-state switch that shows OnGroup while on and OffGroup while off.
class CustomToggle : public platform::FieldCopyable<CustomToggle> {
  public:
    using myToggleEvent = platform::Signal<bool>;

    // Raised with the state on every Toggle and SetToggle.
    myToggleEvent toggleDelegate;
    bool toggleState = false;
    platform::Ref<platform::SceneObject> OnGroup;
    platform::Ref<platform::SceneObject> OffGroup;

    PLATFORM_JSON_FIELDS(toggleState, OnGroup, OffGroup)

    void Toggle() { SetToggle(!toggleState); }
    // Raises toggleDelegate also when the state does not change.
    void SetToggle(bool enable);
};
