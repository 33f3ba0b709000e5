/*
 * Passes each pointer event to the base Button and then raises the matching optional callback with
 * this button's transform. An unset callback is skipped.
 */
#include "framework/ui/ButtonEx.h"

#include "platform/ui/PointerEventData.h"

using platform::PointerButton;

void ButtonEx::OnPointerClick(platform::PointerEventData& data) {
    Button::OnPointerClick(data);
    switch (data.button) {
        case PointerButton::Middle:
            Raise(onMiddleClick);
            return;
        case PointerButton::Right:
            Raise(onRightClick);
            return;
        case PointerButton::Left:
            // Counts 1 and 2 are tested separately, so a double click whose first click arrived
            // with count 1 raises onLeftClick and then onDoubleClick. A count of 3 raises neither.
            if (data.clickCount == 1) Raise(onLeftClick);
            if (data.clickCount == 2) Raise(onDoubleClick);
            return;
    }
}

void ButtonEx::OnPointerEnter(platform::PointerEventData& data) {
    Button::OnPointerEnter(data);
    Raise(onEnter);
}

void ButtonEx::OnPointerExit(platform::PointerEventData& data) {
    Button::OnPointerExit(data);
    Raise(onExit);
}

void ButtonEx::OnPointerDown(platform::PointerEventData& data) {
    Button::OnPointerDown(data);
    Raise(onDown);
}

void ButtonEx::OnPointerUp(platform::PointerEventData& data) {
    Button::OnPointerUp(data);
    Raise(onUp);
}
