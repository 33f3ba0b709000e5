/*
 * Keeps a list of delayed calls and fires the due ones on Run. Disposing a timer marks it, and Run
 * erases marked timers after its loop, so indices hold while actions run. Timers added by an
 * action lie beyond the starting count and wait for the next Run. Handles hold weak pointers, so
 * an erased timer reads as inactive.
 */
#include "platform/routine/Timers.h"

#include <algorithm>
#include <limits>

namespace platform {
namespace {
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

struct TimerState {
    std::function<void()> action;
    double due = 0;
    double period = 0;  // 0: one-shot
    bool unscaled = false;
    bool bound = false;
    std::shared_ptr<LifeFlag> owner;
    bool disposed = false;

    // bound is tested first because an unbound timer has a null owner.
    bool OwnerGone() const { return bound && !owner->alive; }
};

void TimerHandle::Dispose() const {
    if (auto s = state_.lock()) s->disposed = true;
}

bool TimerHandle::IsActive() const {
    const auto s = state_.lock();
    return s && !s->disposed && !s->OwnerGone();
}

double Timers::RepeatPeriod(double period) {
    // A stored period of 0 would mean one-shot, so zero and negative periods become a tiny
    // positive one.
    return period > 0 ? period : kTimeEpsilon;
}

TimerHandle Timers::Add(double delay, double period, std::function<void()> action, const Living* owner,
                        bool unscaled) {
    auto state = std::make_shared<TimerState>();
    state->action = std::move(action);
    state->due = Now(unscaled) + (delay > 0 ? delay : 0);
    state->period = period;
    state->unscaled = unscaled;
    state->bound = owner != nullptr;
    if (owner) state->owner = owner->Life();
    timers_.push_back(state);
    return TimerHandle(state);
}

void Timers::Run() {
    const size_t count = timers_.size();
    for (size_t i = 0; i < count; ++i) {
        const std::shared_ptr<TimerState> t = timers_[i];
        if (t->disposed) continue;
        if (t->OwnerGone()) {
            t->disposed = true;
            continue;
        }
        const double now = Now(t->unscaled);
        if (now + kTimeEpsilon < t->due) continue;
        if (t->period == 0) {
            // Marked before the call, so the action already sees its own handle as inactive.
            t->disposed = true;
        } else {
            t->due += t->period;
            // With period 1 and due 10, firing at 10.1 gives 11, without drift; firing at 13.5
            // gives 14.5.
            if (t->due + kTimeEpsilon < now) t->due = now + t->period;  // no bursts after a long frame
        }
        t->action();
    }
    std::erase_if(timers_, [](const std::shared_ptr<TimerState>& t) { return t->disposed; });
}

double Timers::SecondsToNext() const {
    double next = std::numeric_limits<double>::infinity();
    for (const auto& t : timers_) {
        if (!t->disposed && !t->OwnerGone()) next = std::min(next, t->due - Now(t->unscaled));
    }
    return next;
}

}  // namespace platform
