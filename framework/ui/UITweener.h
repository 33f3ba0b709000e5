#pragma once

#include <functional>

#include "platform/data/TemplateFields.h"
#include "platform/json/JsonRecord.h"
#include "platform/scene/Component.h"
#include "platform/tween/Ease.h"

enum class TweenStyle : int { Once = 0, Loop = 1, Repeatedly = 2, PingPong = 3 };

// Templates name a style by its value or its name ("PingPong").
bool ReadScalar(const platform::Json& json, TweenStyle& out, platform::detail::ReadFailure& failure);

// Base of the components that animate one aspect of their object. A play request waits `delay` (a
// delay of 0 still runs later in the frame loop, never within the call), activates the object and
// runs `style` from one end to the other. Every play starts new tweens and leaves running ones be;
// tweens die with the object, and then nothing is called back.
class UITweener : public platform::Component {
  public:
    using TweenCompleteHandle = std::function<void()>;
    using TweenUpdateHandle = std::function<void()>;
    using TweenDelayFinishedHandle = std::function<void()>;

    bool isEditorDisabled = false;
    TweenStyle style = TweenStyle::Once;
    // A curve number: 1 linear, then sine, quadratic, ... bounce, each in, out, in-out (6: quadratic
    // out); 0 and the flash curves 32-35 mean the tween engine's default.
    int ease = 6;
    float delay = 0;
    float duration = 0;
    bool IsStartRun = false;
    // Raised when a Once pass ends; looked up then, so it may be replaced while a pass runs.
    TweenCompleteHandle onFinished;
    TweenUpdateHandle onUpdate;
    TweenDelayFinishedHandle onDelayFinished;

    virtual void OnAwake() {}
    virtual void OnStart() {}
    // Forward runs from `from` to `to`, backward from `to` to `from`.
    virtual void Play(bool isForward);
    virtual void PlayForward() { Play(true); }
    virtual void PlayForwardDelay() = 0;
    virtual void PlayReverse() { Play(false); }
    virtual void PlayReverseDelay() = 0;
    // Copy the object's current value into `from` / `to`.
    virtual void StartValue() = 0;
    virtual void EndValue() = 0;
    virtual void SetAlpha(float /*startalpha*/, float /*alpha*/, float /*animTime*/, TweenStyle /*style*/) {}
    // Makes both ends the current value.
    void Reset() {
        StartValue();
        EndValue();
    }

    platform::Ease curve() const;

  protected:
    UITweener() = default;
    // Callbacks are run-time wiring: a copy starts without them.
    UITweener(const UITweener& other);

    void Awake() override;
    void Start() override;
    void RaiseFinished() const {
        if (onFinished) onFinished();
    }
    void RaiseUpdate() const {
        if (onUpdate) onUpdate();
    }

    template <class Self, class Visitor>
    static void VisitBaseFields(Self& self, Visitor& visit) {
        visit("isEditorDisabled", self.isEditorDisabled);
        visit("style", self.style);
        visit("ease", self.ease);
        visit("delay", self.delay);
        visit("duration", self.duration);
        visit("IsStartRun", self.IsStartRun);
    }
};
