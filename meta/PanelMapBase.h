#pragma once

#include "framework/core/SingletonGetMono.h"
#include "platform/scene/Transform.h"

// The base of the home controller and the shop and skin pages: a component inside a panel's template
// that wires its own "Btn_" descendants and reports their clicks to analytics. Subclasses call the
// base's OnStart and OnClick first.
class PanelMapBase : public SingletonGetMono<PanelMapBase> {
  public:
    // Unless the click comes within 400 ms of the last accepted one, sends "home_click" with the
    // object's name; the subclass's own handling runs either way.
    virtual void OnClick(platform::Transform& target);

  protected:
    // Wires the buttons, then runs the hook.
    void OnStart() override;
    // Every "Btn_" descendant, inactive ones included: a standard button gets a click listener, any
    // other object a ButtonEx whose left click is OnClick.
    void AddClick();
};
