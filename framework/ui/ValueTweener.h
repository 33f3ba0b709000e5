#pragma once

#include "framework/ui/UITweener.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tween.h"

// A tween component over one value of type V with the four styles, each run from a start a to an end
// b: Once (from a to b, then onFinished), Loop (a to b over and over), Repeatedly (a to b and back,
// then stop) and PingPong (from where it is to b, then back to a, endlessly).
template <class V>
class ValueTweener : public UITweener {
  public:
    V from{};
    V to{};

    using UITweener::Play;
    // Runs the style now with explicit ends.
    void Play(V a, V b) {
        switch (style) {
            case TweenStyle::Once:
                return Once(a, b);
            case TweenStyle::Loop:
                return Loop(a, b);
            case TweenStyle::Repeatedly:
                return Repeatedly(a, b);
            case TweenStyle::PingPong:
                return PingPong(a, b);
        }
    }
    void Once(V a, V b) {
        SetValue(a);
        Bound(TweenTo(b)).OnComplete([this] { RaiseFinished(); });
    }
    void Loop(V a, V b) {
        SetValue(a);
        Bound(TweenTo(b)).OnComplete([this, a, b] { Loop(a, b); });
    }
    void Repeatedly(V a, V b) {
        SetValue(a);
        Bound(TweenTo(b)).OnComplete([this, a] { TweenBack(a); });
    }
    void PingPong(V a, V b) {
        Bound(TweenTo(b)).OnComplete([this, a, b] { PingPong(b, a); });
    }

    void PlayForwardDelay() override {
        gameObject().SetActive(true);
        Play(from, to);
    }
    void PlayReverseDelay() override {
        gameObject().SetActive(true);
        Play(to, from);
    }
    void StartValue() override { from = Value(); }
    void EndValue() override { to = Value(); }

    template <class Self, class Visitor>
    static void VisitJsonFields(Self& self, Visitor&& visit) {
        VisitBaseFields(self, visit);
        visit("from", self.from);
        visit("to", self.to);
    }

  protected:
    virtual V Value() const = 0;
    virtual void SetValue(V value) = 0;
    // One pass from the current value to `end` over `duration` with the curve.
    virtual platform::Tween TweenTo(V end) = 0;
    // The way back of Repeatedly.
    virtual platform::Tween TweenBack(V end) { return TweenTo(end); }

  private:
    // The completion reaches into this component: the tween dies with it, not only with its target.
    platform::Tween Bound(platform::Tween tween) {
        tween.BindTo(*this);
        return tween;
    }
};
