#pragma once

#include "platform/core/Color.h"
#include "platform/render/Drawable.h"
#include "platform/scene/Component.h"
#include "platform/scene/Shown.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Graphic.h"

namespace platform {

// The tints a control gives its target graphic in each state.
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    PLATFORM_JSON_FIELDS(normalColor, highlightedColor, pressedColor, disabledColor, colorMultiplier)
};

// Base of the controls (button, toggle, slider, input field): interactable or not (itself and every
// canvas group above), pressed and hovered states, and the colour tint transition of its target graphic.
class Selectable : public Component,
                   public Drawable,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
  public:
    enum class Transition { None, ColorTint };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { AssignShown(interactable_, value); }
    // Active, enabled, interactable, and no canvas group above forbids it.
    bool IsInteractable() const;
    Transition transition() const { return transition_; }
    void SetTransition(Transition transition) { AssignShown(transition_, transition); }
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& colors) { AssignShown(colors_, colors); }
    Graphic* targetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* graphic) { AssignShown(targetGraphic_, graphic); }
    bool IsPressed() const { return pointerDown_ && pointerInside_; }
    bool IsHighlighted() const { return pointerInside_; }

    // The fields every control's template entry takes.
    template <class Self, class Visitor>
    static void VisitSelectableFields(Self& self, Visitor& visit) {
        VisitSetter<&Selectable::SetInteractable>("interactable", self, visit);
        VisitSetter<&Selectable::SetTransition>("transition", self, visit);
        VisitSetter<&Selectable::SetColors>("colors", self, visit);
        VisitSetter<&Selectable::SetTargetGraphic>("targetGraphic", self, visit);
    }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnSelect() override {}
    void OnDeselect() override {}

  protected:
    Selectable() = default;
    Selectable(const Selectable& other);
    void OnCloned(const CloneMap& map) override;
    void OnDisable() override;
    void Prepare() override;

  private:
    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    Ref<Graphic> targetGraphic_;
    bool pointerDown_ = false;
    bool pointerInside_ = false;
};

template <>
struct EnumNames<Selectable::Transition> {
    static constexpr std::array<std::string_view, 2> kNames{"None", "ColorTint"};
};

}  // namespace platform
