#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Time.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

namespace platform {

// One running routine chain: the outermost coroutine, the innermost one now suspended, and what it waits for.
struct RoutineState {
    enum class Wait { Running, NextFrame, EndOfFrame, Seconds, RealSeconds, Until, Done };

    RoutineState() = default;
    RoutineState(const RoutineState&) = delete;
    RoutineState& operator=(const RoutineState&) = delete;
    ~RoutineState();

    RoutineScheduler* scheduler = nullptr;
    Ref<Component> host;
    std::shared_ptr<LifeFlag> bound;       // another object the routine reaches into, or null
    std::shared_ptr<LifeFlag> untilBound;  // the object the pending Until predicate reads, or null
    Routine::Handle root;
    Routine::Handle top;
    Wait wait = Wait::Running;
    double resumeAt = 0;
    std::function<bool()> until;
    int64_t lastFrame = -1;
    bool stopped = false;
    bool running = false;
};

// Resumes routines in the engine's routine and end-of-frame phases.
class RoutineScheduler {
  public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler() { Clear(); }
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs `routine` up to its first wait; it stops once `host` is destroyed or deactivated,
    // or once `boundTo` (when given) is destroyed.
    RoutineHandle Start(Component& host, Routine routine, const Living* boundTo = nullptr);
    void StopAll(const Component& host);
    void RunFrame();
    void RunEndOfFrame();
    // Seconds until a routine waiting out a time resumes (at a time scale of 1), or infinity
    // when none does; routines waiting for a frame or a condition are polled at any pace.
    double SecondsToNextWake() const;
    void Clear();
    size_t count() const { return states_.size(); }
    const Time& time() const { return time_; }

  private:
    bool HostAllows(RoutineState& state) const;
    void Resume(RoutineState& state);
    void Sweep();

    const Time& time_;
    std::vector<std::shared_ptr<RoutineState>> states_;
};

}  // namespace platform
