/*
 * Tracks the pointer in two flags and turns them, together with interactability, into a tint for
 * the target graphic. The handlers only record state; Prepare reads it and applies the colour, so
 * a change shows once Prepare runs.
 */
#include "platform/ui/Selectable.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace platform {

// The pointer flags are not copied and start false, so a copy is neither pressed nor hovered.
Selectable::Selectable(const Selectable& other)
    : Component(other),
      interactable_(other.interactable_),
      transition_(other.transition_),
      colors_(other.colors_),
      targetGraphic_(other.targetGraphic_) {}

void Selectable::OnCloned(const CloneMap& map) {
    targetGraphic_ = map.Map(targetGraphic_.Get());
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    if (IsInteractable()) {
        if (EventSystem* events = EventSystem::Current()) events->SetSelectedGameObject(&gameObject());
    }
    // Recorded even when not interactable; Prepare tests that first, so the disabled colour still
    // wins.
    pointerDown_ = true;
}

void Selectable::OnPointerUp(PointerEventData& data) {
    if (data.button == PointerButton::Left) pointerDown_ = false;
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
}

void Selectable::OnDisable() {
    pointerDown_ = pointerInside_ = false;
    Prepare();
}

void Selectable::Prepare() {
    Graphic* graphic = targetGraphic_.Get();
    if (transition_ != Transition::ColorTint || !graphic) return;
    const Color state = !IsInteractable() ? colors_.disabledColor
                        : IsPressed()     ? colors_.pressedColor
                        : IsHighlighted() ? colors_.highlightedColor
                                          : colors_.normalColor;
    // The multiplier scales alpha too: 0.5 with a multiplier of 2 becomes 1.
    const float m = colors_.colorMultiplier;
    graphic->SetTint({state.r * m, state.g * m, state.b * m, state.a * m});
}

}  // namespace platform
