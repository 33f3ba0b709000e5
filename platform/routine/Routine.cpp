/*
 * Passes control along a chain of nested coroutines that share one RoutineState. Awaiting a child
 * jumps into it and its end jumps back to the parent, with state->top moved both times so that the
 * scheduler resumes the innermost one. The frame, time and predicate waits just record in the
 * state what they wait for. They use the state unchecked, so a routine must have been started by
 * the scheduler before it reaches one.
 */
#include "platform/routine/Routine.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/routine/RoutineScheduler.h"

namespace platform {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle self) noexcept {
    promise_type& p = self.promise();
    // A stopped chain does not go back to its parent, so an exception in a child ends the parents
    // too.
    if (p.state && p.parent && !p.state->stopped) {
        p.state->top = p.parent;
        return p.parent;
    }
    if (p.state) p.state->wait = RoutineState::Wait::Done;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() const noexcept {
    try {
        // Rethrows the exception being handled to find its type; it goes no further than the log.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine stopped by an unknown exception");
    }
    if (state) state->stopped = true;
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    RoutineState* state = parent.promise().state;
    child.promise().state = state;
    // The child's frame still belongs to the awaited Routine object; the state only points at it.
    child.promise().parent = parent;
    if (state) state->top = child;
    return child;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    h.promise().state->wait = RoutineState::Wait::NextFrame;
}

void EndOfFrame::await_suspend(Routine::Handle h) const noexcept {
    h.promise().state->wait = RoutineState::Wait::EndOfFrame;
}

void Seconds::await_suspend(Routine::Handle h) const noexcept {
    RoutineState* s = h.promise().state;
    s->wait = RoutineState::Wait::Seconds;
    // An absolute time: Seconds{2} awaited at 10 resumes at 12.
    s->resumeAt = s->scheduler->time().time() + seconds;
}

void RealSeconds::await_suspend(Routine::Handle h) const noexcept {
    RoutineState* s = h.promise().state;
    s->wait = RoutineState::Wait::RealSeconds;
    s->resumeAt = s->scheduler->time().unscaledTime() + seconds;
}

void detail::WaitUntil(Routine::Handle h, std::function<bool()> predicate, const Living* boundTo) noexcept {
    RoutineState* s = h.promise().state;
    s->wait = RoutineState::Wait::Until;
    s->until = std::move(predicate);
    // Set to null when unbound, so the object of an earlier Until cannot stop this one.
    s->untilBound = boundTo ? boundTo->Life() : nullptr;
}

void RoutineHandle::Stop() const {
    // Only a flag: the frame is freed later, which lets a routine stop itself while it runs.
    if (auto s = state_.lock()) s->stopped = true;
}

bool RoutineHandle::IsRunning() const {
    const auto s = state_.lock();
    return s && !s->stopped && s->wait != RoutineState::Wait::Done;
}

}  // namespace platform
