#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/ComponentFields.h"
#include "platform/render/Drawable.h"
#include "platform/render/TextAnchor.h"
#include "platform/scene/Component.h"
#include "platform/scene/Shown.h"

namespace platform {

class RectTransform;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
    PLATFORM_JSON_FIELDS(left, right, top, bottom)
};

// Base of the layout groups, which place (and may size) their active child rectangles. A group lays
// its children out again before a frame is drawn or hit-tested whenever what it lays out changed
// (its size, its settings, its children or their sizes), so tweens that move a child are left alone.
class LayoutGroup : public Component, public Drawable {
  public:
    const Padding& padding() const { return padding_; }
    void SetPadding(const Padding& padding) { AssignShown(padding_, padding); }
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor alignment) { AssignShown(childAlignment_, alignment); }

    // Places the children now.
    void Rebuild();
    // Makes the next update lay out again even if nothing it sees changed.
    void SetDirty() { AssignShown(signature_, 0); }

    // The fields every layout group's template entry takes.
    template <class Self, class Visitor>
    static void VisitLayoutFields(Self& self, Visitor& visit) {
        VisitSetter<&LayoutGroup::SetPadding>("padding", self, visit);
        VisitSetter<&LayoutGroup::SetChildAlignment>("childAlignment", self, visit);
    }

  protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& other);

    void OnEnable() override { SetDirty(); }
    void Prepare() override;

    // Places `children` (active, with rectangles, in sibling order) in this group's rectangle.
    virtual void Place(const std::vector<RectTransform*>& children, RectTransform& self) = 0;
    // Adds whatever of the subclass's settings and its children's sizes the placement depends on.
    virtual void HashInputs(const std::vector<RectTransform*>& children, uint64_t& hash) const = 0;

    // The children to place, into `out` (cleared first).
    void LayoutChildren(std::vector<RectTransform*>& out) const;
    // Where content `required` long (without padding) starts along an axis (0 x, 1 y from the top).
    float StartOffset(const RectTransform& self, int axis, float required) const;
    // Anchors the child to the top-left and puts it `position` in from that edge along the axis;
    // with `size` >= 0 it also gets that size.
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size = -1);
    static void Mix(uint64_t& hash, float value);
    static void MixBits(uint64_t& hash, uint64_t bits);

  private:
    uint64_t Signature(const std::vector<RectTransform*>& children) const;

    Padding padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    uint64_t signature_ = 0;
    std::vector<RectTransform*> children_;  // kept for its room: a frame's check allocates nothing
};

// The size a child asks for along an axis: its graphic's preferred size, else nothing.
float PreferredSize(const RectTransform& child, int axis);

}  // namespace platform
