#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Time.h"
#include "platform/scene/Ref.h"

namespace platform {

struct TimerState;

// A scheduled timer; disposing it is safe at any time, also after it fired.
class TimerHandle {
  public:
    TimerHandle() = default;
    void Dispose() const;
    bool IsActive() const;

  private:
    friend class Timers;
    explicit TimerHandle(std::shared_ptr<TimerState> state) : state_(std::move(state)) {}
    std::weak_ptr<TimerState> state_;
};

// One-shot and repeating timers, fired in the engine's timer phase in the order they were made.
// A timer is bound to its owner and dropped silently, never called, once the owner is destroyed;
// only a timer made with kUnbound lives on until it fires or its engine goes.
class Timers {
  public:
    explicit Timers(const Time& time) : time_(time) {}

    // Fires once after `seconds` (0: later in this frame's timer phase or the next one).
    TimerHandle After(double seconds, const Living& owner, std::function<void()> action,
                      bool unscaled = false) {
        return Add(seconds, 0, std::move(action), &owner, unscaled);
    }
    TimerHandle After(double seconds, Unbound, std::function<void()> action, bool unscaled = false) {
        return Add(seconds, 0, std::move(action), nullptr, unscaled);
    }
    // Fires every `period` seconds, the first time one period from now. A frame longer than a period
    // fires it once, not once per period missed, and the next tick comes one period after that frame.
    TimerHandle Every(double period, const Living& owner, std::function<void()> action,
                      bool unscaled = false) {
        return Add(period, RepeatPeriod(period), std::move(action), &owner, unscaled);
    }
    TimerHandle Every(double period, Unbound, std::function<void()> action, bool unscaled = false) {
        return Add(period, RepeatPeriod(period), std::move(action), nullptr, unscaled);
    }

    void Run();
    // Seconds until the next timer is due (at a time scale of 1), or infinity when none waits.
    double SecondsToNext() const;
    void Clear() { timers_.clear(); }
    size_t count() const { return timers_.size(); }

  private:
    static double RepeatPeriod(double period);
    TimerHandle Add(double delay, double period, std::function<void()> action, const Living* owner,
                    bool unscaled);
    double Now(bool unscaled) const { return unscaled ? time_.unscaledTime() : time_.time(); }

    const Time& time_;
    std::vector<std::shared_ptr<TimerState>> timers_;
};

}  // namespace platform
