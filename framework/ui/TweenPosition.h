/*
 * Supplies the local position as the value that the inherited styles animate. They place the
 * object with SetValue, then call TweenTo, which starts from wherever the object is; PingPong
 * skips the placing.
 */
#pragma once

#include "framework/ui/ValueTweener.h"
#include "platform/core/Vec.h"
#include "platform/scene/Component.h"

// Moves its object's local position.
class TweenPosition : public platform::Copyable<TweenPosition, ValueTweener<platform::Vec3>> {
  public:
    platform::Vec3 Position() const { return Value(); }

  protected:
    platform::Vec3 Value() const override { return transform().localPosition(); }
    void SetValue(platform::Vec3 value) override { transform().SetLocalPosition(value); }
    platform::Tween TweenTo(platform::Vec3 end) override {
        return platform::Tween::LocalMove(transform(), end, duration).SetEase(curve());
    }
};
