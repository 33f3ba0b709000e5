#pragma once

#include "framework/ui/ValueTweener.h"
#include "platform/core/Vec.h"
#include "platform/scene/Component.h"

// Turns its object between two sets of Euler angles (degrees) by the full difference, so (0, 0, 0) to
// (0, 0, 359) is almost a whole turn; the way back of Repeatedly takes the shortest turn.
// `isClockwise` exchanges the ends of every play once more.
class TweenRotation : public platform::Copyable<TweenRotation, ValueTweener<platform::Vec3>> {
  public:
    bool isClockwise = false;

    platform::Vec3 Rotation() const { return Value(); }
    void PlayForwardDelay() override;
    void PlayReverseDelay() override;

    template <class Self, class Visitor>
    static void VisitJsonFields(Self& self, Visitor&& visit) {
        visit("isClockwise", self.isClockwise);
        ValueTweener::VisitJsonFields(self, visit);
    }

  protected:
    platform::Vec3 Value() const override { return transform().localEulerAngles(); }
    void SetValue(platform::Vec3 value) override { transform().SetLocalEulerAngles(value); }
    platform::Tween TweenTo(platform::Vec3 end) override;
    platform::Tween TweenBack(platform::Vec3 end) override;
};
