#pragma once

#include "platform/scene/Shown.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Signal.h"

namespace platform {

// An on/off control: a left click flips it; its check graphic shows while it is on.
class Toggle : public Copyable<Toggle, Selectable>, public IPointerClickHandler {
  public:
    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the state changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { AssignShown(isOn_, on); }
    Graphic* graphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* graphic) { AssignShown(graphic_, graphic); }

    Signal<bool> onValueChanged;

    void OnPointerClick(PointerEventData& data) override;

    template <class Self, class Visitor>
    static void VisitJsonFields(Self& self, Visitor&& visit) {
        VisitSelectableFields(self, visit);
        VisitSetter<&Toggle::SetIsOnWithoutNotify>("isOn", self, visit);
        VisitSetter<&Toggle::SetGraphic>("graphic", self, visit);
    }

  protected:
    void OnCloned(const CloneMap& map) override;
    void Prepare() override;

  private:
    bool isOn_ = true;
    Ref<Graphic> graphic_;
};

}  // namespace platform
