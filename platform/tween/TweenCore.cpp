/*
 * Turns elapsed time into positions within a pass and hands them to Render. Top-level tweens add
 * up frame time in Advance, while sequence members are placed by Seek; both go through
 * GotoElapsed, which runs Startup once, crosses pass boundaries and leaves the pass and position
 * for the next call. Advance and Complete share a completion that fires once, but Seek fires
 * onComplete at each move from unfinished to finished, so a replayed member can report again.
 */
#include "platform/tween/TweenCore.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
// Frame deltas are floats: a pass that should end on a frame may come up short by a rounding step.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

TweenCore::TweenCore(const Living& target, double duration_) : duration(duration_), target_(&target) {
    lives_.push_back(target.Life());
}

bool TweenCore::TargetsAlive() const {
    return std::all_of(lives_.begin(), lives_.end(), [](const auto& life) { return life->alive; });
}

void TweenCore::AdoptLives(const TweenCore& other) {
    lives_.insert(lives_.end(), other.lives_.begin(), other.lives_.end());
}

double TweenCore::FullDuration() const {
    // Loop counts below 1 are taken as one pass: delay 0.5 and duration 2 give 6.5 with 3 loops
    // and 2.5 with -1.
    return delay + std::max(duration, 0.0) * std::max(loops, 1);
}

void TweenCore::Advance(double dt) {
    if (over()) return;
    if (!TargetsAlive()) {
        killed_ = true;
        return;
    }
    if (!delayDone_) {
        waited_ += dt;
        if (waited_ + kTimeEpsilon < delay) return;
        delayDone_ = true;
        // Time past the delay goes to the first pass: with a delay of 0.5, 0.48 waited and a frame
        // of 0.04 leave 0.02.
        dt = std::max(waited_ - delay, 0.0);
    }
    elapsed_ += dt;
    GotoElapsed(elapsed_, true);
    Fire(onUpdate);
    if (finished_) CompleteOnce();
    if (!TargetsAlive()) killed_ = true;
}

void TweenCore::CompleteOnce() {
    if (completeCalled_) return;
    completeCalled_ = true;
    Fire(onComplete);
}

void TweenCore::Seek(double time, bool callbacks) {
    if (!TargetsAlive()) return;
    const double local = time - delay;
    // A member not yet reached stays untouched, so Startup does not capture its start values
    // early; one already started is rewound to 0 instead.
    if (local < 0 && !started_) return;
    const bool wasFinished = finished_;
    GotoElapsed(std::max(local, 0.0), callbacks);
    if (!callbacks) return;
    Fire(onUpdate);
    if (finished_ && !wasFinished) Fire(onComplete);
}

void TweenCore::Complete() {
    if (killed_ || completeCalled_) return;
    if (!TargetsAlive()) {
        killed_ = true;
        return;
    }
    if (!finished_) {
        delayDone_ = true;
        if (loops < 0) {
            if (!started_) GotoElapsed(0, true);
            RenderPass(pass_, duration, true);
            // GotoElapsed never finishes an endless tween, so the flag is set here.
            finished_ = true;
        } else {
            elapsed_ = std::max(duration, 0.0) * loops;
            GotoElapsed(elapsed_, true);
        }
        Fire(onUpdate);
    }
    CompleteOnce();
}

void TweenCore::GotoElapsed(double elapsed, bool callbacks) {
    if (!started_) {
        started_ = true;
        Startup();
    }
    const bool endless = loops < 0;
    const int passes = std::max(loops, 1);
    if (duration <= 0) {
        RenderPass(0, 0, callbacks);
        finished_ = !endless;
        return;
    }
    const double full = duration * passes;
    const bool atEnd = !endless && elapsed + kTimeEpsilon >= full;
    // A pass owns its end: a frame landing on a boundary shows the end of the pass just run.
    const int reached = std::max(static_cast<int>(std::ceil(elapsed / duration - kTimeEpsilon)) - 1, 0);
    // With a duration of 2 and passes to spare, elapsed 4 gives pass 1 at local 2, and 4.5 gives
    // pass 2 at local 0.5.
    const int target = atEnd ? passes - 1 : reached;
    const double local = atEnd ? duration : std::clamp(elapsed - target * duration, 0.0, duration);
    // Cross every pass boundary on the way so each pass ends (or, going back, begins) exactly.
    while (pass_ < target) {
        RenderPass(pass_, duration, callbacks);
        ++pass_;
        if (loopType == LoopType::Restart) {
            RenderPass(pass_, 0, false);
            // Marks the pass as fresh again, since the silent render above has just recorded a
            // position for it.
            position_ = -1;
        }
    }
    while (pass_ > target) {
        RenderPass(pass_, 0, callbacks);
        --pass_;
        if (loopType == LoopType::Restart) RenderPass(pass_, duration, false);
    }
    RenderPass(pass_, local, callbacks);
    finished_ = atEnd;
}

void TweenCore::RenderPass(int pass, double local, bool callbacks) {
    if (duration <= 0) {
        Render(0, position_, callbacks);
        position_ = 0;
        return;
    }
    // Odd yoyo passes mirror time before easing: 0.5 into a pass of 2 is evaluated at 1.5.
    const bool backwards = loopType == LoopType::Yoyo && pass % 2 == 1;
    const double raw = backwards ? duration - local : local;
    const double eased =
        ease == Ease::Linear ? raw : Evaluate(ease, static_cast<float>(raw / duration)) * duration;
    Render(eased, position_, callbacks);
    position_ = eased;
}

}  // namespace platform
