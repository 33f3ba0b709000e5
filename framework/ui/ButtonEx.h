#pragma once

#include <functional>

#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"

// A button that also reports double, right and middle clicks, hover and press to callbacks. The
// toolkit's own handling (the click event, the pressed and hovered states) runs first. The click
// count is the event system's; a disabled ButtonEx gets no events and so calls nothing.
class ButtonEx : public platform::Copyable<ButtonEx, platform::Button> {
  public:
    using Callback = std::function<void(platform::Transform&)>;

    Callback onLeftClick;
    Callback onDoubleClick;
    Callback onMiddleClick;
    Callback onRightClick;
    Callback onEnter;
    Callback onExit;
    Callback onUp;
    Callback onDown;

    void OnPointerClick(platform::PointerEventData& data) override;
    void OnPointerEnter(platform::PointerEventData& data) override;
    void OnPointerExit(platform::PointerEventData& data) override;
    void OnPointerDown(platform::PointerEventData& data) override;
    void OnPointerUp(platform::PointerEventData& data) override;

    // Callbacks are run-time wiring: a copy starts without them.
    ButtonEx() = default;
    ButtonEx(const ButtonEx& other) : Copyable(other) {}

  private:
    void Raise(const Callback& callback) {
        if (callback) callback(transform());
    }
};
