#pragma once

#include "platform/scene/Shown.h"
#include "platform/ui/LayoutGroup.h"

namespace platform {

// Lines its children up in a row (horizontal) or a column (vertical) with spacing between them.
// Controlling a child's size gives it its preferred size (shrunk when space is short); force expand
// shares the space left over among the children; otherwise each child keeps its size and is
// aligned in its cell.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing() const { return spacing_; }
    void SetSpacing(float spacing) { AssignShown(spacing_, spacing); }
    bool childControlWidth() const { return control_[0]; }
    void SetChildControlWidth(bool value) { AssignShown(control_[0], value); }
    bool childControlHeight() const { return control_[1]; }
    void SetChildControlHeight(bool value) { AssignShown(control_[1], value); }
    bool childForceExpandWidth() const { return expand_[0]; }
    void SetChildForceExpandWidth(bool value) { AssignShown(expand_[0], value); }
    bool childForceExpandHeight() const { return expand_[1]; }
    void SetChildForceExpandHeight(bool value) { AssignShown(expand_[1], value); }

    template <class Self, class Visitor>
    static void VisitJsonFields(Self& self, Visitor&& visit) {
        VisitLayoutFields(self, visit);
        using Group = HorizontalOrVerticalLayoutGroup;
        VisitSetter<&Group::SetSpacing>("spacing", self, visit);
        VisitSetter<&Group::SetChildControlWidth>("childControlWidth", self, visit);
        VisitSetter<&Group::SetChildControlHeight>("childControlHeight", self, visit);
        VisitSetter<&Group::SetChildForceExpandWidth>("childForceExpandWidth", self, visit);
        VisitSetter<&Group::SetChildForceExpandHeight>("childForceExpandHeight", self, visit);
    }

  protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    void Place(const std::vector<RectTransform*>& children, RectTransform& self) override;
    void HashInputs(const std::vector<RectTransform*>& children, uint64_t& hash) const override;

  private:
    struct Sizes {
        float min, preferred, flexible;
    };
    Sizes ChildSizes(const RectTransform& child, int axis) const;
    void PlaceAlong(const std::vector<RectTransform*>& children, RectTransform& self, int axis);
    void PlaceAcross(const std::vector<RectTransform*>& children, RectTransform& self, int axis);

    bool vertical_;
    float spacing_ = 0;
    bool control_[2] = {false, false};
    bool expand_[2] = {true, true};
};

class HorizontalLayoutGroup : public Copyable<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
  public:
    HorizontalLayoutGroup() : Copyable(false) {}
};

class VerticalLayoutGroup : public Copyable<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
  public:
    VerticalLayoutGroup() : Copyable(true) {}
};

}  // namespace platform
