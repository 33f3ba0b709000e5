#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/Signal.h"

namespace platform {

// A control that raises `onClick` when clicked with the left button while interactable.
class Button : public Copyable<Button, Selectable>, public IPointerClickHandler {
  public:
    Signal<> onClick;

    void OnPointerClick(PointerEventData& data) override;

    template <class Self, class Visitor>
    static void VisitJsonFields(Self& self, Visitor&& visit) {
        VisitSelectableFields(self, visit);
    }
};

}  // namespace platform
