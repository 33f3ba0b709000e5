#pragma once

#include <functional>
#include <memory>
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
// A timer bound to an owner is dropped silently once the owner is destroyed.
class Timers {
  public:
    explicit Timers(const Time& time) : time_(time) {}

    // Fires once after `seconds` (0: later in this frame's timer phase or the next one).
    TimerHandle After(double seconds, std::function<void()> action, const Living* owner = nullptr,
                      bool unscaled = false);
    // Fires every `period` seconds, the first time one period from now; at most once a frame.
    TimerHandle Every(double period, std::function<void()> action, const Living* owner = nullptr,
                      bool unscaled = false);

    void Run();
    void Clear() { timers_.clear(); }
    size_t count() const { return timers_.size(); }

  private:
    TimerHandle Add(double delay, double period, std::function<void()> action, const Living* owner,
                    bool unscaled);
    double Now(bool unscaled) const { return unscaled ? time_.unscaledTime() : time_.time(); }

    const Time& time_;
    std::vector<std::shared_ptr<TimerState>> timers_;
};

}  // namespace platform
