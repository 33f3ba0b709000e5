/*
 * Runs a state machine on time alone. Update settles the entry state, lets TakeTransitions switch
 * state at most once, then advances time_ and handles the end of the clip. SetTrigger and
 * SetInteger only store values that the next Update looks at, while Play switches at once. Queries
 * about the playing state go through Current(), so they answer for the entry state even before the
 * first Update.
 */
#include "platform/render/Animator.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/loop/Engine.h"
#include "platform/scene/SceneObject.h"

namespace platform {
namespace {
// Has static lifetime because currentStateName() returns it by reference.
const std::string kNone;
}

// The pointer goes into states_, so it must not be kept once that list changes. An index past the
// end, as after SetStates with a shorter list, gives null.
const AnimatorState* Animator::Current() const {
    const int index = current_ < 0 ? 0 : current_;  // the first state is the entry state
    return index < static_cast<int>(states_.size()) ? &states_[index] : nullptr;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    const auto it =
        std::find_if(states_.begin(), states_.end(), [&](const AnimatorState& s) { return s.name == state; });
    if (it == states_.end()) {
        Log::Error("Animator on '" + gameObject().name() + "': no state named '" + std::string(state) + "'");
        return;
    }
    current_ = static_cast<int>(it - states_.begin());
    // Half of a 2 second clip starts at 1 second. Playing the current state again restarts it.
    time_ = normalizedTime * it->length;
}

void Animator::SetTrigger(std::string_view name) {
    // A trigger set twice before it is taken is held once, so it fires once.
    if (std::find(triggers_.begin(), triggers_.end(), name) == triggers_.end()) triggers_.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) {
    std::erase(triggers_, name);
}

void Animator::SetInteger(std::string_view name, int value) {
    parameters_.insert_or_assign(std::string(name), value);
}

int Animator::GetInteger(std::string_view name) const {
    const auto it = parameters_.find(name);
    // A parameter that was never set reads as 0, so a transition waiting for 0 can fire on it.
    return it == parameters_.end() ? 0 : it->second;
}

const std::string& Animator::currentStateName() const {
    const AnimatorState* state = Current();
    return state ? state->name : kNone;
}

float Animator::GetCurrentClipLength() const {
    const AnimatorState* state = Current();
    return state ? state->length : 0;
}

float Animator::currentStateSpeed() const {
    const AnimatorState* state = Current();
    return state ? state->speed : 0;
}

float Animator::normalizedTime() const {
    const AnimatorState* state = Current();
    // The length check keeps a clip of zero length from dividing by zero.
    return state && state->length > 0 ? time_ / state->length : 0;
}

bool Animator::Conditions(const AnimatorTransition& t) const {
    if (!t.from.empty() && t.from != currentStateName()) return false;
    // A transition with a trigger is decided by the trigger alone; its parameter is not looked at.
    if (!t.trigger.empty())
        return std::find(triggers_.begin(), triggers_.end(), t.trigger) != triggers_.end();
    // A parameter transition does not fire again while its target plays.
    return !t.parameter.empty() && GetInteger(t.parameter) == t.value && t.to != currentStateName();
}

void Animator::TakeTransitions() {
    for (const AnimatorTransition& t : transitions_) {
        // List order is priority: the first transition that holds wins and ends the call.
        if (!Conditions(t)) continue;
        // Taking the transition uses up its trigger, otherwise it would fire again on the next
        // Update.
        if (!t.trigger.empty()) ResetTrigger(t.trigger);
        Play(t.to);
        return;
    }
    // A trigger no transition takes starts the state named like it.
    for (size_t i = 0; i < triggers_.size(); ++i) {
        const auto it = std::find_if(states_.begin(), states_.end(),
                                     [&](const AnimatorState& s) { return s.name == triggers_[i]; });
        // A trigger that names no state stays pending, so a transition from a later state can
        // still take it.
        if (it == states_.end()) continue;
        triggers_.erase(triggers_.begin() + static_cast<long>(i));
        current_ = static_cast<int>(it - states_.begin());
        time_ = 0;
        return;
    }
}

void Animator::Update() {
    if (current_ < 0) current_ = 0;
    TakeTransitions();
    const AnimatorState* state = Current();
    if (!state) return;
    const float before = time_;
    time_ += Engine::Current().time().deltaTime() * speed_ * state->speed;
    // A clip already past its end before this step is being held, so its end is not reported
    // again.
    if (state->length <= 0 || before >= state->length || time_ < state->length) return;
    // Copied because a handler of onClipEnd may change the state list and leave the pointer
    // dangling.
    const std::string name = state->name;
    const std::string next = state->next;
    // Carries the overshoot into the next pass: 1.02 seconds into a 1 second clip becomes 0.02.
    // Done before the signal, so a Play in a handler keeps its own start time.
    if (state->loop) time_ -= state->length;
    onClipEnd.Invoke(name);
    // If a handler has already moved to another state, that choice stands.
    if (!next.empty() && currentStateName() == name) Play(next);
}

}  // namespace platform
