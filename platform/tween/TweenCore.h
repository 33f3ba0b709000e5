#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/tween/Ease.h"

namespace platform {

enum class LoopType { Restart, Yoyo };

// The timing every tween shares: a delay, then `loops` passes of `duration` seconds (-1: endless), eased,
// with update and completion callbacks. A subclass says what a position within a pass means: a value
// between two ends, a point along a path, or the members of a sequence.
// A tween is bound to the lives of its targets: once one of them is destroyed it is dropped silently and
// calls nothing more, not even its setter.
class TweenCore {
  public:
    TweenCore(const Living& target, double duration);
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Settings; they take effect when the tween starts (after its delay).
    double duration = 0;
    double delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool unscaled = false;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::function<void(int)> onWaypoint;  // path tweens only

    // Runs a top-level tween for one frame of `dt` seconds.
    void Advance(double dt);
    // Puts a tween held by a sequence at `time` seconds after its place there (its own delay included).
    void Seek(double time, bool callbacks);
    // Jumps to the end (an endless tween: to the end of its current pass) and calls back as it completes.
    void Complete();
    virtual void Kill() { killed_ = true; }

    bool over() const { return finished_ || killed_; }
    bool started() const { return started_; }
    bool nested() const { return nested_; }
    void MarkNested() { nested_ = true; }
    const Living* target() const { return target_; }
    // Delay plus every pass; a sequence runs an endless member once.
    double FullDuration() const;
    bool TargetsAlive() const;
    void AdoptLives(const TweenCore& other);
    void AdoptLife(const Living& other) { lives_.push_back(other.Life()); }

  protected:
    // Called once, when the first pass begins: capture start values here.
    virtual void Startup() {}
    // Shows `position` seconds into a pass (eased; run backwards on yoyo passes). `previous` is the position
    // shown before, or negative when the pass is fresh.
    virtual void Render(double position, double previous, bool callbacks) = 0;
    // Calls `fn` unless the tween was killed or a target is gone.
    template <class Fn, class... Args>
    void Fire(const Fn& fn, Args... args) {
        if (fn && !killed_ && TargetsAlive()) fn(args...);
    }

  private:
    void GotoElapsed(double elapsed, bool callbacks);
    void RenderPass(int pass, double local, bool callbacks);
    // A top-level tween completes once, however it gets there (a callback may complete it meanwhile).
    void CompleteOnce();

    const Living* target_;
    std::vector<std::shared_ptr<LifeFlag>> lives_;
    double waited_ = 0;     // seconds of delay gone by
    double elapsed_ = 0;    // seconds since the delay ended
    double position_ = -1;  // last shown position within the pass
    int pass_ = 0;
    bool delayDone_ = false;
    bool started_ = false;
    bool finished_ = false;
    bool killed_ = false;
    bool completeCalled_ = false;
    bool nested_ = false;
};

}  // namespace platform
