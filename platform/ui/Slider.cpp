/*
 * Converts between a value in a range, a share from 0 to 1, and anchors on screen. Pointer input
 * becomes a share, then a value through SetValue; Prepare goes the other way and places the fill
 * and handle.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

float& At(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Calls a setter only for an anchor that differs, so an unchanged slider leaves its rectangles
// alone.
void SetAnchors(RectTransform& rect, Vec2 min, Vec2 max) {
    if (rect.anchorMin() != min) rect.SetAnchorMin(min);
    if (rect.anchorMax() != max) rect.SetAnchorMax(max);
}

}  // namespace

float Slider::Clamp(float value) const {
    // std::clamp needs its lower bound first, so the ends are sorted here and a minimum above the
    // maximum still works.
    const float clamped = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
    return wholeNumbers_ ? std::round(clamped) : clamped;
}

void Slider::SetValue(float value) {
    const float next = Clamp(value);
    // Compares with the clamped reading, not the raw field: with range 0 to 1 and a raw 5, setting
    // 1 changes nothing and raises nothing.
    if (next == this->value()) return;
    AssignShown(value_, next);
    onValueChanged.Invoke(next);
}

float Slider::normalizedValue() const {
    return max_ == min_ ? 0 : (value() - min_) / (max_ - min_);
}

void Slider::SetNormalizedValue(float share) {
    SetValue(min_ + (max_ - min_) * std::clamp(share, 0.0f, 1.0f));
}

void Slider::SetMinValue(float min) {
    AssignShown(min_, min);
}

void Slider::SetMaxValue(float max) {
    AssignShown(max_, max);
}

void Slider::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    fillRect_ = map.Map(fillRect_.Get());
    handleRect_ = map.Map(handleRect_.Get());
}

void Slider::Prepare() {
    Selectable::Prepare();
    const int axis = Axis();
    const float share = Reversed() ? 1 - normalizedValue() : normalizedValue();
    if (RectTransform* fill = fillRect_.Get()) {
        Vec2 min{0, 0}, max{1, 1};
        // Right to left at a normalized value of 0.25, share is 0.75 and the fill spans 0.75 to 1.
        Reversed() ? At(min, axis) = share : At(max, axis) = share;
        SetAnchors(*fill, min, max);
    }
    if (RectTransform* handle = handleRect_.Get()) {
        Vec2 min{0, 0}, max{1, 1};
        At(min, axis) = At(max, axis) = share;
        SetAnchors(*handle, min, max);
    }
}

void Slider::UpdateDrag(const PointerEventData& data) {
    RectTransform* moving = handleRect_ ? handleRect_.Get() : fillRect_.Get();
    RectTransform* area = moving ? moving->parentRect() : nullptr;
    if (!area) return;
    const Rect r = area->rect();
    Vec2 local = area->ScreenToLocalPoint(data.position);
    const int axis = Axis();
    const float size = axis == 0 ? r.width : r.height;
    if (size <= 0) return;
    // With a left edge of -50, a width of 200 and a local x of 100, share is 0.75, or 0.25 once
    // reversed.
    const float share = (At(local, axis) - (axis == 0 ? r.xMin() : r.yMin())) / size;
    SetNormalizedValue(Reversed() ? 1 - share : share);
}

void Slider::OnPointerDown(PointerEventData& data) {
    if (data.button != PointerButton::Left || !IsInteractable()) return;
    Selectable::OnPointerDown(data);
    UpdateDrag(data);
}

void Slider::OnDrag(PointerEventData& data) {
    if (data.button != PointerButton::Left || !IsInteractable()) return;
    UpdateDrag(data);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
    data.useDragThreshold = false;
}

}  // namespace platform
