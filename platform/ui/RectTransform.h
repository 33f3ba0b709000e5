#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/core/Rect.h"
#include "platform/core/Vec.h"
#include "platform/render/ComponentFields.h"
#include "platform/render/ScreenView.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace platform {

// The rectangle of a UI object, placed in its parent's rectangle by anchors (shares of the parent's
// size), a pivot (a share of its own size, where its position is) and a size delta (its size beyond
// what the anchors span). The anchored position is the pivot's offset from the anchors' reference
// point; it is kept in the object's local position, so moving the object moves the rectangle.
// Changing a rectangle keeps the anchored positions of the rectangles below it.
class RectTransform : public Copyable<RectTransform> {
  public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    Vec2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vec2 anchor);
    Vec2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vec2 anchor);
    Vec2 pivot() const { return pivot_; }
    void SetPivot(Vec2 pivot);
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 size);
    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    // Lower-left and upper-right corners relative to the anchors.
    Vec2 offsetMin() const;
    void SetOffsetMin(Vec2 offset);
    Vec2 offsetMax() const;
    void SetOffsetMax(Vec2 offset);

    // The rectangle in local space (the pivot at the origin).
    Rect rect() const;
    Vec2 size() const { return rect().size(); }
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> GetLocalCorners() const;
    std::array<Vec3, 4> GetWorldCorners() const;
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one edge of the parent, `inset` from it, `size` wide along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    RectTransform* parentRect() const;

    // The screen point in this rectangle's local space (the screen-to-canvas point).
    Vec2 ScreenToLocalPoint(Vec2 screen, const ScreenView& view = ScreenView::Main()) const;
    bool ContainsScreenPoint(Vec2 screen, const ScreenView& view = ScreenView::Main()) const;
    // Screen bounds of the four corners.
    Rect ScreenBounds(const ScreenView& view = ScreenView::Main()) const;

    template <class Self, class Visitor>
    static void VisitJsonFields(Self& self, Visitor&& visit) {
        VisitSetter<&RectTransform::SetAnchorMin>("anchorMin", self, visit);
        VisitSetter<&RectTransform::SetAnchorMax>("anchorMax", self, visit);
        VisitSetter<&RectTransform::SetPivot>("pivot", self, visit);
        VisitSetter<&RectTransform::SetSizeDelta>("sizeDelta", self, visit);
        VisitSetter<&RectTransform::SetAnchoredPosition>("anchoredPosition", self, visit);
    }

  private:
    Rect ParentRectValue() const;
    Vec2 AnchorReference() const;
    // Applies `change` keeping this and every rectangle below at its anchored position.
    template <class Change>
    void ChangeRect(Change&& change);

    // The rectangle as last worked out, valid while no rectangle and no tree changed since; a copy
    // starts without one.
    struct Cached {
        Rect rect;
        uint64_t stamp = 0;
        Cached() = default;
        Cached(const Cached&) {}
        Cached& operator=(const Cached&) {
            stamp = 0;
            return *this;
        }
    };
    static uint64_t Stamp() { return edits_ + SceneObject::structureVersion(); }
    static inline uint64_t edits_ = 0;  // changes of any rectangle's own fields

    mutable Cached cached_;
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
};

// Component-wise product.
constexpr Vec2 Scale(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

}  // namespace platform
