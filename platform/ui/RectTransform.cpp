/*
 * Works out rectangles from anchors, pivot and size delta, going up through the parents, and
 * caches each result under a stamp that an edit of any rectangle makes stale. The anchored
 * position is not stored but derived from the local position, so each change of a rectangle's
 * fields goes through ChangeRect, which reads the anchored positions first and writes them back
 * afterwards.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/scene/SceneObject.h"

namespace platform {
namespace {

using Kept = std::vector<std::pair<RectTransform*, Vec2>>;

void KeepBelow(const SceneObject& object, Kept& kept) {
    for (size_t i = 0; i < object.childCount(); ++i) {
        SceneObject& child = *object.GetChild(i);
        auto* rect = child.GetComponent<RectTransform>();
        if (!rect) continue;  // a plain transform in between cuts the chain
        kept.emplace_back(rect, rect->anchoredPosition());
        KeepBelow(child, kept);
    }
}

}  // namespace

// The positions must be read before the change, since they are measured from reference points that
// the change moves. The edit count must rise before they are written back, or AnchorReference
// would use cached parent rectangles from before the change.
template <class Change>
void RectTransform::ChangeRect(Change&& change) {
    Kept kept{{this, anchoredPosition()}};
    KeepBelow(gameObject(), kept);
    change();
    ++edits_;
    ShownChanges::Note();
    for (const auto& [rect, position] : kept) rect->SetAnchoredPosition(position);
}

RectTransform* RectTransform::parentRect() const {
    const SceneObject* parent = gameObject().parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRectValue() const {
    const RectTransform* parent = parentRect();
    return parent ? parent->rect() : Rect{};
}

Vec2 RectTransform::AnchorReference() const {
    const Rect parent = ParentRectValue();
    // The pivot picks the point between the anchors: with anchors 0 and 1, pivot 0.25 and a parent
    // from -100 to 100, the share is 0.25 and the reference lies at -50.
    const Vec2 share = anchorMin_ + Scale(anchorMax_ - anchorMin_, pivot_);
    return Vec2{parent.x, parent.y} + Scale(parent.size(), share);
}

// Each setter returns early on an unchanged value: the root canvas sets its pivot every frame, and a
// change walks everything below.
void RectTransform::SetAnchorMin(Vec2 anchor) {
    if (anchor == anchorMin_) return;
    ChangeRect([&] { anchorMin_ = anchor; });
}

void RectTransform::SetAnchorMax(Vec2 anchor) {
    if (anchor == anchorMax_) return;
    ChangeRect([&] { anchorMax_ = anchor; });
}

void RectTransform::SetPivot(Vec2 pivot) {
    if (pivot == pivot_) return;
    ChangeRect([&] { pivot_ = pivot; });
}

void RectTransform::SetSizeDelta(Vec2 size) {
    if (size == sizeDelta_) return;
    ChangeRect([&] { sizeDelta_ = size; });
}

Vec2 RectTransform::anchoredPosition() const {
    return transform().localPosition().xy() - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    const Vec3 local = transform().localPosition();
    const Vec2 xy = AnchorReference() + position;
    transform().SetLocalPosition({xy.x, xy.y, local.z});
}

Vec2 RectTransform::offsetMin() const {
    return anchoredPosition() - Scale(sizeDelta_, pivot_);
}

Vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + Scale(sizeDelta_, Vec2{1, 1} - pivot_);
}

void RectTransform::SetOffsetMin(Vec2 offset) {
    // The opposite corner stays put. Moving the lower-left corner by 10 with pivot 0.5 shrinks the
    // size by 10 and shifts the position by 5, so the upper-right offset changes by 5 - 5 = 0.
    const Vec2 change = offset - offsetMin();
    const Vec2 position = anchoredPosition() + Scale(change, Vec2{1, 1} - pivot_);
    SetSizeDelta(sizeDelta_ - change);
    SetAnchoredPosition(position);
}

void RectTransform::SetOffsetMax(Vec2 offset) {
    const Vec2 change = offset - offsetMax();
    const Vec2 position = anchoredPosition() + Scale(change, pivot_);
    SetSizeDelta(sizeDelta_ + change);
    SetAnchoredPosition(position);
}

Rect RectTransform::rect() const {
    const uint64_t stamp = Stamp();
    if (cached_.stamp == stamp) return cached_.rect;
    // Anchors 0 and 1 in a parent 200 wide with a size delta of -20 give a width of 180; pivot 0.5
    // then puts the left edge at -90.
    const Vec2 size = Scale(anchorMax_ - anchorMin_, ParentRectValue().size()) + sizeDelta_;
    cached_.rect = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    cached_.stamp = stamp;
    return cached_.rect;
}

std::array<Vec3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vec3{r.xMin(), r.yMin()}, Vec3{r.xMin(), r.yMax()}, Vec3{r.xMax(), r.yMax()},
            Vec3{r.xMax(), r.yMin()}};
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vec3, 4> corners = GetLocalCorners();
    const Mat4 toWorld = transform().localToWorldMatrix();
    for (Vec3& c : corners) c = toWorld.TransformPoint(c);
    return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const float parent = i == 0 ? ParentRectValue().width : ParentRectValue().height;
    const float span = i == 0 ? anchorMax_.x - anchorMin_.x : anchorMax_.y - anchorMin_.y;
    Vec2 delta = sizeDelta_;
    (i == 0 ? delta.x : delta.y) = size - parent * span;
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const bool horizontal = edge == Edge::Left || edge == Edge::Right;
    const bool far = edge == Edge::Right || edge == Edge::Top;
    const float anchor = far ? 1.0f : 0.0f;
    Vec2 min = anchorMin_, max = anchorMax_, delta = sizeDelta_, position = anchoredPosition();
    float& minAxis = horizontal ? min.x : min.y;
    float& maxAxis = horizontal ? max.x : max.y;
    minAxis = maxAxis = anchor;
    (horizontal ? delta.x : delta.y) = size;
    const float pivot = horizontal ? pivot_.x : pivot_.y;
    (horizontal ? position.x : position.y) = far ? -inset - size * (1 - pivot) : inset + size * pivot;
    // One change for all three fields, so the rectangles below are walked only once.
    ChangeRect([&] {
        anchorMin_ = min;
        anchorMax_ = max;
        sizeDelta_ = delta;
    });
    // Must follow ChangeRect, which puts the old anchored position back.
    SetAnchoredPosition(position);
}

Vec2 RectTransform::ScreenToLocalPoint(Vec2 screen, const ScreenView& view) const {
    const Vec3 world = view.ScreenToWorld({screen.x, screen.y, 0});
    // The object's own depth replaces that of the converted point, so the inverse transform starts
    // from the object's depth.
    return transform().InverseTransformPoint({world.x, world.y, transform().position().z}).xy();
}

bool RectTransform::ContainsScreenPoint(Vec2 screen, const ScreenView& view) const {
    const Rect r = rect();
    const Vec2 p = ScreenToLocalPoint(screen, view);
    // All four edges count as inside, so a point on a border shared by two rectangles hits both.
    return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

Rect RectTransform::ScreenBounds(const ScreenView& view) const {
    const auto corners = GetWorldCorners();
    // Both extremes start from a real corner, so no sentinel values are needed. For a rotated
    // rectangle the result is the upright box around it, larger than the rectangle itself.
    Vec2 lo = view.WorldToScreen(corners[0]).xy(), hi = lo;
    for (const Vec3& c : corners) {
        const Vec2 s = view.WorldToScreen(c).xy();
        lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
        hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace platform
