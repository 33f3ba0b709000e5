/*
 * Keeps an on/off state that a left click flips, and turns it into the check graphic's opacity
 * each time the control is prepared.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"

namespace platform {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    AssignShown(isOn_, on);
    onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Left || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    // Redirects the reference through the clone map after the base class has handled its own.
    graphic_ = map.Map(graphic_.Get());
}

void Toggle::Prepare() {
    Selectable::Prepare();
    if (Graphic* mark = graphic_.Get()) mark->SetTint(mark->tint().WithAlpha(isOn_ ? 1.0f : 0.0f));
}

}  // namespace platform
