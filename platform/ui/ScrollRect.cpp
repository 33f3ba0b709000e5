/*
 * Moves a content rectangle behind a viewport in answer to drags and the wheel, and lets it coast
 * or spring back afterwards. Limits are worked out in the viewport's local space: UpdateBounds
 * refreshes the two boxes, CalculateOffset reads them to find how far a move would overshoot, and
 * SetContentAnchoredPosition applies the result. The boxes must therefore be fresh before an
 * offset is asked for. Pointer handlers move the content at once and leave flags and speed behind,
 * which LateUpdate uses for settling before it reports changes.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/loop/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/PointerEventData.h"

namespace platform {
namespace {

float& At(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

float At(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// How far content pulled `overStretching` beyond its end is drawn out, for an elastic feel.
float RubberDelta(float overStretching, float viewSize) {
    // An empty view has no scale to stretch against, and dividing by it would fail.
    if (viewSize <= 0) return 0;
    // The result grows ever more slowly and stays below the view size. With a view of 100, a pull
    // of 100 gives about 35.5 and a pull of 1000 about 84.6; the sign follows the pull.
    return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` (the classic game-engine smooth damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Both sides agree when the output has reached or passed the target from the side it started
    // on. It then lands exactly there with no speed left, instead of swinging past.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}

}  // namespace

RectTransform* ScrollRect::viewport() const {
    // Without a viewport of its own the component's rectangle serves as the view. The result can
    // be null, which UpdateBounds and OnBeginDrag check.
    return viewport_ ? viewport_.Get() : GetComponent<RectTransform>();
}

void ScrollRect::OnCloned(const CloneMap& map) {
    content_ = map.Map(content_.Get());
    viewport_ = map.Map(viewport_.Get());
}

void ScrollRect::OnDisable() {
    // Clearing the drag flag makes OnDrag ignore the rest of a drag under way, even if the
    // component is enabled again before the pointer is released.
    dragging_ = scrolling_ = false;
    velocity_ = {};
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = viewport();
    RectTransform* content = content_.Get();
    if (!view || !content) return;
    const Rect r = view->rect();
    view_ = {{r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}};
    Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    // The box starts inside out, so the first corner sets both ends.
    Vec2 hi = -lo;
    for (const Vec3& corner : content->GetWorldCorners()) {
        // Going through world corners takes the content's scale and rotation into account; a
        // rotated content gets the upright box around it.
        const Vec2 p = view->transform().InverseTransformPoint(corner).xy();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Content smaller than the view sits in the view as its pivot says.
    for (int axis = 0; axis < 2; ++axis) {
        // The box is widened to the size of the view, so small content leaves no gap to correct.
        // With a view from 0 to 100 and content from 40 to 100 with pivot 1, the excess is 40, the
        // shift 20 and the centre 50, giving a box from 0 to 100.
        const float excess = At(view_.size(), axis) - (At(hi, axis) - At(lo, axis));
        if (excess <= 0) continue;
        const float shift = excess * (At(content->pivot(), axis) - 0.5f);
        const float centre = (At(lo, axis) + At(hi, axis)) / 2 - shift;
        At(lo, axis) = centre - At(view_.size(), axis) / 2;
        At(hi, axis) = centre + At(view_.size(), axis) / 2;
    }
    contentBounds_ = {lo, hi};
}

// Returns what must be added to a move of `delta` to close the gap it would open between content
// and view. It is zero on an axis that does not scroll, and gaps up to 0.001 are ignored as
// rounding noise. With the view starting at 0 and the content's left edge moved to 10, the
// correction is -10.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (movementType_ == MovementType::Unrestricted) return offset;
    const Vec2 min = contentBounds_.min + delta;
    const Vec2 max = contentBounds_.max + delta;
    if (horizontal_) {
        const float minOffset = view_.min.x - min.x;
        const float maxOffset = view_.max.x - max.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical_) {
        const float minOffset = view_.min.y - min.y;
        const float maxOffset = view_.max.y - max.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
    RectTransform* content = content_.Get();
    if (!content) return;
    const Vec2 current = content->anchoredPosition();
    // An axis that does not scroll keeps its present value, so callers may pass a full position
    // without checking.
    if (!horizontal_) position.x = current.x;
    if (!vertical_) position.y = current.y;
    if (position == current) return;
    content->SetAnchoredPosition(position);
    // The boxes must follow the move, since LateUpdate compares them straight afterwards.
    UpdateBounds();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
    // Pressing stops coasting content even if no drag follows.
    if (data.button == PointerButton::Left) velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (data.button != PointerButton::Left || !isActiveAndEnabled() || !content_ || !viewport()) return;
    UpdateBounds();
    // OnDrag works from these two starting points and not from the last step, so neither rounding
    // nor the elastic damping builds up during a drag.
    pointerStart_ = viewport()->ScreenToLocalPoint(data.position);
    contentStart_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || data.button != PointerButton::Left || !isActiveAndEnabled()) return;
    UpdateBounds();
    const Vec2 cursor = viewport()->ScreenToLocalPoint(data.position);
    Vec2 position = contentStart_ + (cursor - pointerStart_);
    // The boxes describe the content where it is now, so the move is passed relative to the
    // current position, not to the start of the drag.
    const Vec2 offset = CalculateOffset(position - content_->anchoredPosition());
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        // The correction has already put the content at its end; this lets part of the pull back
        // in. In a view 400 wide, a pull 100 past the left end has offset -100 and leaves the
        // content about 48 past it.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view_.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view_.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    // The speed measured during the drag is kept, and LateUpdate coasts on it.
    if (data.button == PointerButton::Left) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!isActiveAndEnabled() || !content_) return;
    UpdateBounds();
    Vec2 delta = data.scrollDelta;
    delta.y = -delta.y;  // the wheel turned away moves the content down, showing what is above
    if (vertical_ && !horizontal_) {
        // With one scrolling axis the stronger wheel direction drives it, so a sideways wheel
        // still scrolls a vertical list.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal_ && !vertical_) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vec2 position = content_->anchoredPosition() + delta * scrollSensitivity_;
    // Only clamped content is stopped here. Elastic content may overshoot, and LateUpdate pulls it
    // back.
    if (movementType_ == MovementType::Clamped)
        position += CalculateOffset(position - content_->anchoredPosition());
    SetContentAnchoredPosition(position);
    scrolling_ = true;
}

void ScrollRect::LateUpdate() {
    RectTransform* content = content_.Get();
    if (!content) return;
    UpdateBounds();
    const float dt = Engine::Current().time().unscaledDeltaTime();
    const Vec2 offset = CalculateOffset({});
    // Held content is left to OnDrag. A zero time step skips this block and the speed measurement
    // below, which divides by it.
    if (!dragging_ && dt > 0 && (offset != Vec2{} || velocity_ != Vec2{})) {
        Vec2 position = content->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = At(velocity_, axis);
            if (movementType_ == MovementType::Elastic && At(offset, axis) != 0) {
                const float current = At(position, axis);
                // After a wheel step the pull back is three times slower, so it does not fight the
                // wheel as hard.
                const float smoothTime = scrolling_ ? elasticity_ * 3 : elasticity_;
                At(position, axis) = SmoothDamp(current, current + At(offset, axis), speed, smoothTime, dt);
                if (std::fabs(speed) < 1) speed = 0;
            } else if (inertia_) {
                // Raising the rate to the elapsed time makes the slowdown independent of the frame
                // rate: at a rate of 0.135, a speed of 1000 is 135 after one second however many
                // frames that took. The cut-off below 1 ends a decay that would otherwise creep
                // on.
                speed *= std::pow(decelerationRate_, dt);
                if (std::fabs(speed) < 1) speed = 0;
                At(position, axis) += speed * dt;
            } else {
                speed = 0;
            }
        }
        if (movementType_ == MovementType::Clamped)
            position += CalculateOffset(position - content->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia_ && dt > 0) {
        // Uses the position stored by an earlier LateUpdate, so it has to run before prevPosition_
        // is renewed below. Blending evens out jerky pointer input: a step of 0.02 moves the speed
        // a fifth of the way to the new measurement.
        const Vec2 measured = (content->anchoredPosition() - prevPosition_) / dt;
        velocity_ = Vec2::Lerp(velocity_, measured, std::min(1.0f, dt * 10));
    }
    if (view_ != prevView_ || contentBounds_ != prevContent_ ||
        content->anchoredPosition() != prevPosition_) {
        // Stored before listeners run, so a listener that moves the content causes another report
        // in the next update.
        prevView_ = view_;
        prevContent_ = contentBounds_;
        prevPosition_ = content->anchoredPosition();
        onValueChanged.Invoke(normalizedPosition());
    }
    scrolling_ = false;
}

Vec2 ScrollRect::normalizedPosition() {
    return {NormalizedPosition(0), NormalizedPosition(1)};
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    SetNormalizedPosition(position.x, 0);
    SetNormalizedPosition(position.y, 1);
}

float ScrollRect::NormalizedPosition(int axis) {
    UpdateBounds();
    const float hidden = At(contentBounds_.size(), axis) - At(view_.size(), axis);
    // With nothing hidden there is no range to divide by, so the answer is one end or the other.
    if (hidden <= 0.001f) return At(view_.min, axis) > At(contentBounds_.min, axis) ? 1.0f : 0.0f;
    // A view from 0 to 100 over content from -150 to 150 hides 200 and gives 0.75. Content pulled
    // past an end gives values outside 0 to 1.
    return (At(view_.min, axis) - At(contentBounds_.min, axis)) / hidden;
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* content = content_.Get();
    if (!content) return;
    UpdateBounds();
    const float hidden = At(contentBounds_.size(), axis) - At(view_.size(), axis);
    // The inverse of NormalizedPosition: where the content's lower edge has to be for `value`. In
    // a view from 0 to 100 with 200 hidden, 0.25 asks for -50, and content starting at -150 is
    // moved by 100.
    const float wantedMin = At(view_.min, axis) - value * hidden;
    Vec3 local = content->transform().localPosition();
    const float next = (axis == 0 ? local.x : local.y) + wantedMin - At(contentBounds_.min, axis);
    float& current = axis == 0 ? local.x : local.y;
    if (std::fabs(current - next) <= 0.01f) return;
    current = next;
    content->transform().SetLocalPosition(local);
    // Otherwise leftover speed would carry the content away from the position just set.
    At(velocity_, axis) = 0;
    UpdateBounds();
}

}  // namespace platform
