/*
 * Holds the settings, bindings and running state of a scrolling area. Pointer handlers and
 * LateUpdate are the entry points, and the private bounds, offset and position helpers work on the
 * same fields: the two rectangles, the velocity and the remembered bounds. Settings changed from
 * code and settings loaded from JSON go through the same setters, which hand the new value to
 * AssignShown. Per-axis calls use 0 for horizontal and 1 for vertical.
 */
#pragma once

#include "platform/core/Vec.h"
#include "platform/scene/Component.h"
#include "platform/scene/Shown.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Signal.h"

namespace platform {

// Scrolls a content rectangle inside a viewport by dragging and by the wheel, horizontally and/or
// vertically, with inertia after a drag and an elastic (or clamped) pull back at the ends. Its
// handlers are public so that other objects can hand drags to it.
class ScrollRect : public Copyable<ScrollRect>,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  public:
    // The enumerators count from 0 in the same order as the kNames entries at the end of this
    // header. Keep both lists in step, so that Elastic, value 1, stays at kNames[1].
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content() const { return content_.Get(); }
    // Replaces the reference alone: velocity_, the drag start and the remembered bounds are not
    // reset here.
    void SetContent(RectTransform* content) { AssignShown(content_, content); }
    // The visible area; its own rectangle when not set.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport) { AssignShown(viewport_, viewport); }
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool value) { AssignShown(horizontal_, value); }
    bool vertical() const { return vertical_; }
    void SetVertical(bool value) { AssignShown(vertical_, value); }
    MovementType movementType() const { return movementType_; }
    void SetMovementType(MovementType type) { AssignShown(movementType_, type); }
    float elasticity() const { return elasticity_; }
    void SetElasticity(float value) { AssignShown(elasticity_, value); }
    bool inertia() const { return inertia_; }
    void SetInertia(bool value) { AssignShown(inertia_, value); }
    // Share of the velocity kept after one second.
    float decelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float rate) { AssignShown(decelerationRate_, rate); }
    float scrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float value) { AssignShown(scrollSensitivity_, value); }
    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 velocity) { AssignShown(velocity_, velocity); }
    // Clears the velocity and nothing else. dragging_ stays as it is, so a drag in progress is not
    // ended by this call.
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    // 0 at the left/bottom end, 1 at the right/top end.
    Vec2 normalizedPosition();
    void SetNormalizedPosition(Vec2 position);
    float horizontalNormalizedPosition() { return NormalizedPosition(0); }
    // Picks the private (float, int) overload, since the public one takes a Vec2. The other axis
    // is not passed along.
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float verticalNormalizedPosition() { return NormalizedPosition(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    // Raised with the normalized position whenever the content moved.
    Signal<Vec2> onValueChanged;

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

    // Binds JSON names to setters rather than to fields. The velocity has a setter too but is not
    // visited, so it is not part of a template.
    template <class Self, class Visitor>
    static void VisitJsonFields(Self& self, Visitor&& visit) {
        VisitSetter<&ScrollRect::SetContent>("content", self, visit);
        VisitSetter<&ScrollRect::SetViewport>("viewport", self, visit);
        VisitSetter<&ScrollRect::SetHorizontal>("horizontal", self, visit);
        VisitSetter<&ScrollRect::SetVertical>("vertical", self, visit);
        VisitSetter<&ScrollRect::SetMovementType>("movementType", self, visit);
        VisitSetter<&ScrollRect::SetElasticity>("elasticity", self, visit);
        VisitSetter<&ScrollRect::SetInertia>("inertia", self, visit);
        VisitSetter<&ScrollRect::SetDecelerationRate>("decelerationRate", self, visit);
        VisitSetter<&ScrollRect::SetScrollSensitivity>("scrollSensitivity", self, visit);
    }

  protected:
    void OnCloned(const CloneMap& map) override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    // An axis-aligned box. size() relies on min not exceeding max: min (0, -300) and max (200, 0)
    // give (200, 300), while swapped corners would give negative sizes. Equality compares both
    // corners, so a box that moved without resizing counts as different.
    struct Bounds {
        Vec2 min, max;
        Vec2 size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };
    void UpdateBounds();
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentAnchoredPosition(Vec2 position);
    float NormalizedPosition(int axis);
    void SetNormalizedPosition(float value, int axis);

    Ref<RectTransform> content_, viewport_;
    bool horizontal_ = true, vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    // As a share kept per second, 0.135 turns a velocity of 100 into 13.5 after one second and
    // about 1.8 after two.
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 1;
    Vec2 velocity_;
    bool dragging_ = false, scrolling_ = false;
    Vec2 pointerStart_, contentStart_;
    Bounds view_, contentBounds_, prevView_, prevContent_;
    Vec2 prevPosition_;
};

// Must be declared before EnumNames is first instantiated for this type. VisitJsonFields above is
// a template, so its body is instantiated only where it is used, after this point.
template <>
struct EnumNames<ScrollRect::MovementType> {
    // The array size is written out: a fourth name without a larger size fails to compile, and a
    // missing name would leave an empty entry.
    static constexpr std::array<std::string_view, 3> kNames{"Unrestricted", "Elastic", "Clamped"};
};

}  // namespace platform
