#pragma once

#include <functional>

#include "platform/render/Sprite.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Toggle.h"

// A toggle that also reports left clicks, after its own handling flipped it.
class ToggleEx : public platform::Copyable<ToggleEx, platform::Toggle> {
  public:
    std::function<void(platform::Transform&)> onLeftClick;
    bool CheckItemShow = false;

    ToggleEx() = default;
    // The callback is run-time wiring: a copy starts without it.
    ToggleEx(const ToggleEx& other) : Copyable(other), CheckItemShow(other.CheckItemShow) {}

    bool InChildOn() const { return isOn(); }
    // Sets the state and shows or hides the check graphic's object with it.
    void SetInChildOn(bool on);
    // The sprite of the image at "Background/Checkmark/Image" below the toggle.
    void SetChildSprite(platform::SpritePtr image);

    void OnPointerClick(platform::PointerEventData& data) override;
};
