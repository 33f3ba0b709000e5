/*
 * Supplies the local scale as the value that the inherited styles animate. Each pass starts from
 * the current scale, so the styles that need a fixed start call SetValue before TweenTo.
 */
#pragma once

#include "framework/ui/ValueTweener.h"
#include "platform/core/Vec.h"
#include "platform/scene/Component.h"

// Scales its object's local scale.
class TweenScale : public platform::Copyable<TweenScale, ValueTweener<platform::Vec3>> {
  public:
    platform::Vec3 Scale() const { return Value(); }

  protected:
    platform::Vec3 Value() const override { return transform().localScale(); }
    void SetValue(platform::Vec3 value) override { transform().SetLocalScale(value); }
    platform::Tween TweenTo(platform::Vec3 end) override {
        return platform::Tween::Scale(transform(), end, duration).SetEase(curve());
    }
};
