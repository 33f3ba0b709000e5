#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <type_traits>

namespace platform {

struct RoutineState;
class RoutineScheduler;

// A frame-driven routine: a C++20 coroutine that waits with `co_await NextFrame{}`,
// `co_await EndOfFrame{}`, `co_await Seconds{t}`, `co_await Until{pred}` or `co_await OtherRoutine()`.
// It does nothing until a host component starts it (Component::StartRoutine).
class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle self) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        Handle parent;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() const noexcept;
    };

    // Awaiting a routine runs it as a step of this one; this one goes on when it ends.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    ChildAwaiter operator co_await() const noexcept { return {handle_}; }

  private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }
    Handle handle_;
};

// Waits: resume in the routine phase of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resume after this frame's late update and physics, before deferred destroys.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resume once this many seconds of scaled time have passed (at the earliest in the next frame).
struct Seconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// The same on unscaled time.
struct RealSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

class Living;

namespace detail {
void WaitUntil(Routine::Handle h, std::function<bool()> predicate, const Living* boundTo) noexcept;
}  // namespace detail

// Resume in the first routine phase where the predicate holds; no wait if it holds already.
// A predicate that reads another object names it as `boundTo`: once that object is destroyed the
// routine stops and the predicate is never called again. `co_await Until{[v] { return v->done; }, v}`
// GCC 12 destroys the temporaries of a co_await expression twice, so the predicate must be trivially
// destructible: capture by reference or by raw pointer, never a Ref, a shared_ptr or a string. A Ref
// that lives in the routine (a local or a member) may be captured by reference.
template <class Predicate>
struct Until {
    static_assert(std::is_trivially_destructible_v<Predicate>,
                  "Until: capture by reference or raw pointer and name the object as boundTo "
                  "(GCC 12 destroys co_await temporaries twice)");
    Predicate predicate;
    const Living* boundTo = nullptr;
    bool await_ready() { return predicate(); }
    void await_suspend(Routine::Handle h) { detail::WaitUntil(h, predicate, boundTo); }
    void await_resume() const noexcept {}
};
template <class Predicate>
Until(Predicate) -> Until<Predicate>;
template <class Predicate, class Object>
Until(Predicate, Object*) -> Until<Predicate>;

// A started routine; stopping it is safe at any time, also after it ended.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    void Stop() const;
    bool IsRunning() const;

  private:
    friend class RoutineScheduler;
    RoutineHandle(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}
    std::weak_ptr<RoutineState> state_;
};

}  // namespace platform
