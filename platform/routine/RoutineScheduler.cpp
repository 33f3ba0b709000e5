/*
 * Owns the started routines and resumes each one when its wait is over. Start runs a routine up to
 * its first wait; after that RunFrame and RunEndOfFrame carry it on. Stopping just sets a flag,
 * and the Sweep that closes both passes drops stopped and finished states. Resumed code may start
 * routines and so grow the list, which is why the passes go by index up to the count they began
 * with and hold their own shared_ptr.
 */
#include "platform/routine/RoutineScheduler.h"

#include <algorithm>
#include <limits>

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"

namespace platform {
namespace {
// Virtual-clock times add up 1/60 steps; a wait due "now" must not slip a frame on rounding.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

RoutineState::~RoutineState() {
    // Destroying the outermost frame is enough for children awaited as temporaries or locals,
    // since their Routine objects live in the frames above them.
    if (root) root.destroy();
}

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine, const Living* boundTo) {
    if (!routine.valid()) return {};
    if (boundTo && !boundTo->IsAlive()) return {};
    if (!host.IsAlive() || !host.gameObject().activeInHierarchy()) {
        Log::Warning("StartRoutine: '" + host.gameObject().name() +
                     "' is inactive; the routine is not started");
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->scheduler = this;
    state->host = &host;
    if (boundTo) state->bound = boundTo->Life();
    // Ownership moves to the state; otherwise the parameter's destructor would destroy the frame
    // as well.
    state->root = routine.Release();
    state->top = state->root;
    // Must come before Resume, because the first wait writes through this pointer.
    state->root.promise().state = state.get();
    // Listed before it runs, so a StopAll called from its first step finds it.
    states_.push_back(state);
    Resume(*state);
    return RoutineHandle(state);
}

void RoutineScheduler::StopAll(const Component& host) {
    for (const auto& s : states_) {
        if (s->host.Is(&host)) s->stopped = true;
    }
}

bool RoutineScheduler::HostAllows(RoutineState& state) const {
    Component* host = state.host.Get();
    const bool boundAlive = !state.bound || state.bound->alive;
    if (host && boundAlive && host->gameObject().activeInHierarchy()) return true;
    // For good: a host found inactive here ends the routine, and activating it again does not
    // bring it back.
    state.stopped = true;
    return false;
}

void RoutineScheduler::Resume(RoutineState& state) {
    // Keeps Sweep from freeing a frame that is still executing.
    state.running = true;
    // RunFrame skips a state already resumed in this frame, so a routine started in frame 5 that
    // awaits NextFrame goes on in frame 6.
    state.lastFrame = time_.frameCount();
    // The next awaiter overwrites this, or FinalAwaiter sets Done.
    state.wait = RoutineState::Wait::Running;
    state.top.resume();
    state.running = false;
}

void RoutineScheduler::RunFrame() {
    const int64_t frame = time_.frameCount();
    const size_t count = states_.size();
    for (size_t i = 0; i < count; ++i) {
        const std::shared_ptr<RoutineState> s = states_[i];
        if (s->stopped || s->wait == RoutineState::Wait::Done || s->lastFrame == frame) continue;
        if (!HostAllows(*s)) continue;
        bool ready = false;
        switch (s->wait) {
            case RoutineState::Wait::NextFrame:
                ready = true;
                break;
            case RoutineState::Wait::Seconds:
                // With resumeAt at 0.5, a clock that has summed up to 0.4999999 counts as due.
                ready = time_.time() + kTimeEpsilon >= s->resumeAt;
                break;
            case RoutineState::Wait::RealSeconds:
                ready = time_.unscaledTime() + kTimeEpsilon >= s->resumeAt;
                break;
            case RoutineState::Wait::Until:
                if (s->untilBound && !s->untilBound->alive) {
                    s->stopped = true;  // what the predicate reads is gone: never call it
                    continue;
                }
                ready = s->until();
                break;
            // EndOfFrame waits land here and are left for RunEndOfFrame.
            default:
                break;
        }
        if (ready) Resume(*s);
    }
    Sweep();
}

void RoutineScheduler::RunEndOfFrame() {
    const size_t count = states_.size();
    for (size_t i = 0; i < count; ++i) {
        const std::shared_ptr<RoutineState> s = states_[i];
        // There is no lastFrame test here, so a routine resumed by RunFrame can pass its
        // EndOfFrame wait in the same frame.
        if (s->stopped || s->wait != RoutineState::Wait::EndOfFrame) continue;
        if (HostAllows(*s)) Resume(*s);
    }
    Sweep();
}

void RoutineScheduler::Sweep() {
    std::vector<std::shared_ptr<RoutineState>> finished;
    std::erase_if(states_, [&](const std::shared_ptr<RoutineState>& s) {
        const bool over = !s->running && (s->stopped || s->wait == RoutineState::Wait::Done);
        if (over) finished.push_back(s);
        return over;
    });
    // Frames are freed here, after the list is consistent: their locals' destructors may start routines.
}

void RoutineScheduler::Clear() {
    std::vector<std::shared_ptr<RoutineState>> all;
    // The list is already empty when the frames are destroyed, so local destructors that reach the
    // scheduler do not meet a half-cleared vector.
    all.swap(states_);
    all.clear();
}

double RoutineScheduler::SecondsToNextWake() const {
    double next = std::numeric_limits<double>::infinity();
    for (const auto& s : states_) {
        if (s->stopped) continue;
        // A wait at 12 seen at 10.5 gives 1.5; one that is overdue gives a negative number.
        if (s->wait == RoutineState::Wait::Seconds) next = std::min(next, s->resumeAt - time_.time());
        if (s->wait == RoutineState::Wait::RealSeconds)
            next = std::min(next, s->resumeAt - time_.unscaledTime());
    }
    return next;
}

}  // namespace platform
