/*
 * Runs waits as routines on the handler and calls back when they end. Each public call moves its
 * callback into a routine, whose parameters keep it alive until the wait is over. Empty callbacks
 * are skipped, since calling one would throw.
 */
#include "framework/core/GlobalHandler.h"

#include "platform/core/Log.h"

namespace {

// The wait point is copied in at the call, so a routine begun before OnStart keeps waiting for the
// next frame.
platform::Routine DelayFrameRoutine(std::optional<platform::EndOfFrame> frame, std::function<void()> cb) {
    if (frame) {
        co_await *frame;
    } else {
        co_await platform::NextFrame{};
    }
    if (cb) cb();
}

platform::Routine WaitTaskRoutine(std::shared_ptr<const GlobalHandler::SycCheckCondition> condition,
                                  std::function<void()> callback) {
    // The routine's own parameter keeps the condition alive while it waits.
    co_await platform::Until{[c = condition.get()] { return c->IsFinish(); }};
    if (callback) callback();
}

}  // namespace

void GlobalHandler::DelayFrame(std::function<void()> cb) {
    StartRoutine(DelayFrameRoutine(_frame, std::move(cb)));
}

void GlobalHandler::DelayTime(float t, std::function<void()> cb) {
    StartRoutine(SycDelayTime(t, std::move(cb)));
}

platform::Routine GlobalHandler::SycDelayTime(float t, std::function<void()> cb) {
    co_await platform::Seconds{t};
    if (cb) cb();
}

void GlobalHandler::WaitTask(std::shared_ptr<const SycCheckCondition> condition,
                             std::function<void()> callback) {
    // Without a condition nothing is started and the callback is not called.
    if (!condition) {
        platform::Log::Error("GlobalHandler::WaitTask: no condition to wait for");
        return;
    }
    StartRoutine(WaitTaskRoutine(std::move(condition), std::move(callback)));
}
