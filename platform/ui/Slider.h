/*
 * Keeps a raw value beside its range and applies the range on reading. Setters store their input,
 * SetValue also notifies, and Prepare turns the result into anchors for the fill and handle.
 * Direction is split into an axis and a reversed flag, which drawing and dragging share, so both
 * agree on where a value lies.
 */
#pragma once

#include "platform/scene/Shown.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Signal.h"

namespace platform {

// A value between a minimum and a maximum, shown by stretching a fill rectangle and placing a handle
// along the slider's direction; pressing or dragging on it sets the value where the pointer is.
class Slider : public Copyable<Slider, Selectable>,
               public IDragHandler,
               public IInitializePotentialDragHandler {
  public:
    // Same order as kNames below; a direction added here also needs a place in Axis(), Reversed()
    // and that array.
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    // Clamps on each read because value_ may lie outside the range, for example after
    // SetValueWithoutNotify or a changed limit.
    float value() const { return Clamp(value_); }
    // Clamped (and rounded with whole numbers); raises onValueChanged when it changes.
    void SetValue(float value);
    // Kept as given and clamped when read, so a range set afterwards still applies.
    void SetValueWithoutNotify(float value) { AssignShown(value_, value); }
    float normalizedValue() const;
    void SetNormalizedValue(float share);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void SetMinValue(float min);
    void SetMaxValue(float max);
    bool wholeNumbers() const { return wholeNumbers_; }
    // Rounding happens on reading, so the stored fraction survives: 2.6 in a range of 0 to 10
    // reads as 3 while this is on and as 2.6 again once it is off.
    void SetWholeNumbers(bool whole) { AssignShown(wholeNumbers_, whole); }
    Direction direction() const { return direction_; }
    void SetDirection(Direction direction) { AssignShown(direction_, direction); }
    RectTransform* fillRect() const { return fillRect_.Get(); }
    void SetFillRect(RectTransform* rect) { AssignShown(fillRect_, rect); }
    RectTransform* handleRect() const { return handleRect_.Get(); }
    void SetHandleRect(RectTransform* rect) { AssignShown(handleRect_, rect); }

    Signal<float> onValueChanged;

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;

    template <class Self, class Visitor>
    static void VisitJsonFields(Self& self, Visitor&& visit) {
        VisitSelectableFields(self, visit);
        VisitSetter<&Slider::SetMinValue>("minValue", self, visit);
        VisitSetter<&Slider::SetMaxValue>("maxValue", self, visit);
        VisitSetter<&Slider::SetWholeNumbers>("wholeNumbers", self, visit);
        // Uses the setter that does not clamp, so the order of fields does not matter. SetValue
        // would cut a value of 50 down to 1 if it ran before a maximum of 100 replaced the
        // default.
        VisitSetter<&Slider::SetValueWithoutNotify>("value", self, visit);
        VisitSetter<&Slider::SetDirection>("direction", self, visit);
        VisitSetter<&Slider::SetFillRect>("fillRect", self, visit);
        VisitSetter<&Slider::SetHandleRect>("handleRect", self, visit);
    }

  protected:
    void OnCloned(const CloneMap& map) override;
    void Prepare() override;

  private:
    float Clamp(float value) const;
    // Shares grow from the left and from the bottom, so the two directions that start at the
    // opposite edge are mirrored as 1 - share.
    bool Reversed() const {
        return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    }
    int Axis() const {
        return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
    }
    void UpdateDrag(const PointerEventData& data);

    float value_ = 0, min_ = 0, max_ = 1;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> fillRect_, handleRect_;
};

template <>
struct EnumNames<Slider::Direction> {
    static constexpr std::array<std::string_view, 4> kNames{"LeftToRight", "RightToLeft", "BottomToTop",
                                                            "TopToBottom"};
};

}  // namespace platform
