/*
 * Places children one after another along the group's main axis, then aligns each on the other
 * axis. Axis 0 is width and axis 1 is height, which also index the control and expand flags. Both
 * passes take a child's limits from ChildSizes, so they agree on what may shrink or grow.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

float AxisOf(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

// A controlled child has a minimum of 0 and can shrink from its preferred size; any other has its
// current size as both, so it cannot shrink. Force expand gives each child a flexible weight of 1,
// hence equal shares.
HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child,
                                                                                   int axis) const {
    Sizes sizes{};
    if (control_[axis]) {
        sizes = {0, PreferredSize(child, axis), 0};
    } else {
        const float size = AxisOf(child.size(), axis);
        sizes = {size, size, 0};
    }
    if (expand_[axis]) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

void HorizontalOrVerticalLayoutGroup::Place(const std::vector<RectTransform*>& children,
                                            RectTransform& self) {
    const int along = vertical_ ? 1 : 0;
    PlaceAlong(children, self, along);
    PlaceAcross(children, self, 1 - along);
}

void HorizontalOrVerticalLayoutGroup::PlaceAcross(const std::vector<RectTransform*>& children,
                                                  RectTransform& self, int axis) {
    const float size = AxisOf(self.size(), axis);
    const float inner = size - (axis == 0 ? padding().horizontal() : padding().vertical());
    const float share = AnchorShare(childAlignment(), axis == 0);
    for (RectTransform* child : children) {
        const Sizes s = ChildSizes(*child, axis);
        // With 80 inside the padding, a controlled child preferring 50 gets 50, or 80 when
        // expanding.
        const float space = std::clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
        const float start = StartOffset(self, axis, space);
        if (control_[axis]) {
            SetChildAlongAxis(*child, axis, start, space);
        } else {
            // The child keeps its size and only moves within its space: 50 in 80 at a share of 0.5
            // shifts by 15.
            SetChildAlongAxis(*child, axis, start + (space - AxisOf(child->size(), axis)) * share);
        }
    }
}

void HorizontalOrVerticalLayoutGroup::PlaceAlong(const std::vector<RectTransform*>& children,
                                                 RectTransform& self, int axis) {
    const float size = AxisOf(self.size(), axis);
    const float pad = axis == 0 ? padding().horizontal() : padding().vertical();
    // The empty check matters because size() is unsigned and 0 - 1 would wrap to a huge count.
    const float gaps = spacing_ * static_cast<float>(children.empty() ? 0 : children.size() - 1);
    float totalMin = pad + gaps, totalPreferred = pad + gaps, totalFlexible = 0;
    for (const RectTransform* child : children) {
        const Sizes s = ChildSizes(*child, axis);
        totalMin += s.min;
        totalPreferred += std::max(s.min, s.preferred);
        totalFlexible += s.flexible;
    }
    float position = axis == 0 ? padding().left : padding().top;
    float flexibleShare = 0;
    const float surplus = size - totalPreferred;
    // Spare room either moves the whole block or widens the cells. Two children of 100 with a gap
    // of 10 in 300 leave 90, so when expanding each cell gains 45.
    if (surplus > 0) {
        if (totalFlexible == 0)
            position = StartOffset(self, axis, totalPreferred - pad);
        else
            flexibleShare = surplus / totalFlexible;
    }
    // Runs from 0 at minimum sizes to 1 at preferred ones. Two controlled children preferring 100
    // with a gap of 10 in 160 give (160 - 10) / (210 - 10) = 0.75, so 75 each. Equal totals are
    // caught first to avoid dividing by zero.
    const float shrink = totalMin != totalPreferred
                             ? std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f)
                             : 0.0f;
    const float share = AnchorShare(childAlignment(), axis == 0);
    for (RectTransform* child : children) {
        const Sizes s = ChildSizes(*child, axis);
        const float childSize = s.min + (s.preferred - s.min) * shrink + s.flexible * flexibleShare;
        if (control_[axis]) {
            SetChildAlongAxis(*child, axis, position, childSize);
        } else {
            SetChildAlongAxis(*child, axis, position + (childSize - AxisOf(child->size(), axis)) * share);
        }
        // Advances by the cell, not the child's own size, so a child smaller than its cell leaves
        // the next one's position unchanged.
        position += childSize + spacing_;
    }
}

void HorizontalOrVerticalLayoutGroup::HashInputs(const std::vector<RectTransform*>& children,
                                                 uint64_t& hash) const {
    for (float v :
         {spacing_, static_cast<float>(vertical_), static_cast<float>(control_[0]),
          static_cast<float>(control_[1]), static_cast<float>(expand_[0]), static_cast<float>(expand_[1])}) {
        Mix(hash, v);
    }
    for (const RectTransform* child : children) {
        for (int axis = 0; axis < 2; ++axis) {
            // Mixes in the size ChildSizes would read. A controlled child's current size is a
            // result of placing, so it is not an input.
            Mix(hash, control_[axis] ? PreferredSize(*child, axis) : AxisOf(child->size(), axis));
        }
    }
}

}  // namespace platform
