/*
 * Holds the settings of a grid layout and exposes them to field visitors. Code and visited fields
 * go through the same setters, which store values with AssignShown. Place and HashInputs then read
 * the stored values, so a new setting that affects placement belongs in both, as well as in
 * VisitJsonFields.
 */
#pragma once

#include "platform/core/Vec.h"
#include "platform/scene/Shown.h"
#include "platform/ui/LayoutGroup.h"

namespace platform {

// Places its children in cells of one size, filling rows (or columns) from a start corner; the
// number of columns or rows can be fixed or follow from the group's size.
class GridLayoutGroup : public Copyable<GridLayoutGroup, LayoutGroup> {
  public:
    // Place counts cells from the upper left and mirrors x for the right corners and y for the
    // lower ones.
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    // Horizontal fills a row before starting the next; Vertical fills a column first.
    enum class Axis { Horizontal, Vertical };
    // Flexible takes both counts from the group's size; the fixed kinds set one count and derive
    // the other from the number of children.
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize() const { return cellSize_; }
    void SetCellSize(Vec2 size) { AssignShown(cellSize_, size); }
    Vec2 spacing() const { return spacing_; }
    void SetSpacing(Vec2 spacing) { AssignShown(spacing_, spacing); }
    Corner startCorner() const { return startCorner_; }
    void SetStartCorner(Corner corner) { AssignShown(startCorner_, corner); }
    Axis startAxis() const { return startAxis_; }
    void SetStartAxis(Axis axis) { AssignShown(startAxis_, axis); }
    Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint constraint) { AssignShown(constraint_, constraint); }
    int constraintCount() const { return constraintCount_; }
    // Place divides by this count, so zero and negative values are stored as 1.
    void SetConstraintCount(int count) { AssignShown(constraintCount_, count > 0 ? count : 1); }

    template <class Self, class Visitor>
    static void VisitJsonFields(Self& self, Visitor&& visit) {
        VisitLayoutFields(self, visit);
        VisitSetter<&GridLayoutGroup::SetCellSize>("cellSize", self, visit);
        VisitSetter<&GridLayoutGroup::SetSpacing>("spacing", self, visit);
        VisitSetter<&GridLayoutGroup::SetStartCorner>("startCorner", self, visit);
        VisitSetter<&GridLayoutGroup::SetStartAxis>("startAxis", self, visit);
        VisitSetter<&GridLayoutGroup::SetConstraint>("constraint", self, visit);
        VisitSetter<&GridLayoutGroup::SetConstraintCount>("constraintCount", self, visit);
    }

  protected:
    void Place(const std::vector<RectTransform*>& children, RectTransform& self) override;
    void HashInputs(const std::vector<RectTransform*>& children, uint64_t& hash) const override;

  private:
    Vec2 cellSize_{100, 100};
    Vec2 spacing_{};
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    // Has no effect on placement while the constraint is Flexible.
    int constraintCount_ = 2;
};

// The names stand in the order of the enumerators, here and in the two tables below, so a change
// to an enum needs the same change in its table.
template <>
struct EnumNames<GridLayoutGroup::Corner> {
    static constexpr std::array<std::string_view, 4> kNames{"UpperLeft", "UpperRight", "LowerLeft",
                                                            "LowerRight"};
};
template <>
struct EnumNames<GridLayoutGroup::Axis> {
    static constexpr std::array<std::string_view, 2> kNames{"Horizontal", "Vertical"};
};
template <>
struct EnumNames<GridLayoutGroup::Constraint> {
    static constexpr std::array<std::string_view, 3> kNames{"Flexible", "FixedColumnCount", "FixedRowCount"};
};

}  // namespace platform
