#pragma once

#include "framework/ui/ValueTweener.h"
#include "platform/scene/Component.h"
#include "platform/ui/CanvasGroup.h"

// Fades the canvas group on its object, raising onUpdate after every step. Without a group it fades
// nothing but keeps its timing, so whoever waits for its end is still called.
class TweenAlpha : public platform::Copyable<TweenAlpha, ValueTweener<float>> {
  public:
    platform::CanvasGroup* UGUI();
    float GetAlpha() { return Value(); }
    // Only with a canvas group: there is nothing to copy otherwise.
    void StartValue() override;
    void EndValue() override;

  protected:
    float Value() const override;
    void SetValue(float value) override;
    platform::Tween TweenTo(float end) override;

  private:
    platform::Ref<platform::CanvasGroup> ugui;
    float unfaded_ = 1;
};
