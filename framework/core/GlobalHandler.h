#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "framework/core/SingletonMono.h"
#include "platform/routine/Routine.h"

// The shared place where main-thread waits run: one frame, a time, or a background result.
// It lives on the persistent root, so its waits outlive the objects that asked for them.
class GlobalHandler : public SingletonMono<GlobalHandler> {
  public:
    // The completion flag of one background task: set once by the worker after it wrote its result
    // (release), read by the main thread before it reads that result (acquire).
    class SycCheckCondition {
      public:
        void SetFinish() { finish_.store(true, std::memory_order_release); }
        bool IsFinish() const { return finish_.load(std::memory_order_acquire); }

      private:
        std::atomic<bool> finish_{false};
    };

    // Calls `cb` at the end of this frame; before the handler's first start, in the next frame.
    void DelayFrame(std::function<void()> cb);
    // Calls `cb` after `t` seconds of scaled game time.
    void DelayTime(float t, std::function<void()> cb);
    // The wait behind DelayTime, for callers that run it on their own component.
    static platform::Routine SycDelayTime(float t, std::function<void()> cb);
    // Calls `callback` in the first frame the flag is seen set: inside this call when it already is.
    void WaitTask(std::shared_ptr<const SycCheckCondition> condition, std::function<void()> callback);

  protected:
    void OnStart() override { _frame = platform::EndOfFrame{}; }

  private:
    std::optional<platform::EndOfFrame> _frame;  // the point after this frame's rendering, once started
};
