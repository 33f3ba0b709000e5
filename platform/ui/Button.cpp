/*
 * Raises onClick for left clicks, dropping other buttons and clicks while not interactable.
 */
#include "platform/ui/Button.h"

#include "platform/ui/PointerEventData.h"

namespace platform {

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Left || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace platform
