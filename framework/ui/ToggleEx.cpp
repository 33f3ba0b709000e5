/*
 * Keeps a toggle's child visuals in step with its state and passes left clicks on to a callback.
 */
#include "framework/ui/ToggleEx.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"

void ToggleEx::SetInChildOn(bool on) {
    SetIsOn(on);
    if (platform::Graphic* check = graphic()) check->gameObject().SetActive(on);
}

void ToggleEx::SetChildSprite(platform::SpritePtr image) {
    platform::SceneObject* holder = gameObject().Find("Background/Checkmark/Image");
    // A missing child or a child without an image turns the call into a no-op.
    platform::Image* target = holder ? holder->GetComponent<platform::Image>() : nullptr;
    if (target) target->SetSprite(std::move(image));
}

void ToggleEx::OnPointerClick(platform::PointerEventData& data) {
    // The base must run first: the callback may read the state through InChildOn.
    Toggle::OnPointerClick(data);
    if (data.button == platform::PointerButton::Left && onLeftClick) onLeftClick(transform());
}
