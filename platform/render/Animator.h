#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/ComponentFields.h"
#include "platform/scene/Component.h"
#include "platform/ui/Signal.h"

namespace platform {

// One named state of an animator: a clip of `length` seconds played at `speed`.
struct AnimatorState {
    std::string name;
    float length = 1;
    float speed = 1;
    bool loop = false;
    std::string next;  // the state that follows when a clip that does not loop ends ("" stays)
    PLATFORM_JSON_FIELDS(name, length, speed, loop, next)
};

// Leaves the `from` state ("" any state) for `to` when `trigger` is set, or (with no trigger)
// when the int or bool parameter `parameter` equals `value` (bools are 0 and 1).
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::string trigger;
    std::string parameter;
    int value = 0;
    PLATFORM_JSON_FIELDS(from, to, trigger, parameter, value)
};

// A stand-in for an animation state machine: it animates nothing, but keeps the states, clip
// lengths, triggers and parameters the game waits on, and reports the end of every clip.
// A trigger with no transition of its own goes to the state of the same name, if there is one.
class Animator : public Copyable<Animator> {
  public:
    void AddState(AnimatorState state) { states_.push_back(std::move(state)); }
    void SetStates(std::vector<AnimatorState> states) { states_ = std::move(states); }
    void AddTransition(AnimatorTransition transition) { transitions_.push_back(std::move(transition)); }
    void SetTransitions(std::vector<AnimatorTransition> transitions) {
        transitions_ = std::move(transitions);
    }
    const std::vector<AnimatorState>& states() const { return states_; }

    // Starts a state from the beginning (or at a share of its clip); an unknown name logs an error.
    void Play(std::string_view state, float normalizedTime = 0);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value) { SetInteger(name, value ? 1 : 0); }
    bool GetBool(std::string_view name) const { return GetInteger(name) != 0; }
    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    // Layer 0 is the only layer.
    const std::string& currentStateName() const;
    bool IsInState(std::string_view name) const { return currentStateName() == name; }
    // 0 when no state plays.
    float GetCurrentClipLength() const;
    float currentStateSpeed() const;
    // Played share of the current clip: 1 at its end, above 1 while a finished clip is held.
    float normalizedTime() const;

    // Raised with the state's name when its clip reaches its end (every pass of a looping clip).
    Signal<const std::string&> onClipEnd;

    template <class Self, class Visitor>
    static void VisitJsonFields(Self& self, Visitor&& visit) {
        VisitSetter<&Animator::SetStates>("states", self, visit);
        VisitSetter<&Animator::SetTransitions>("transitions", self, visit);
        VisitSetter<&Animator::SetSpeed>("speed", self, visit);
    }

  protected:
    void Update() override;

  private:
    const AnimatorState* Current() const;
    bool Conditions(const AnimatorTransition& t) const;
    void TakeTransitions();

    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    std::map<std::string, int, std::less<>> parameters_;
    std::vector<std::string> triggers_;
    int current_ = -1;
    float time_ = 0;  // seconds into the current clip
    float speed_ = 1;
};

}  // namespace platform
