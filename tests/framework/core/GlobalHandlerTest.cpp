/*
 * Checks in which frame delayed and awaited callbacks arrive. The tests step the engine by hand,
 * and the callbacks append the current frame number to `frames`, so one comparison shows both how
 * often and when they ran. The count is 0 until the first step, which is frame 1. FrameHook makes
 * a call from inside a frame's update, where a delay can end earlier than one asked for between
 * steps.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/CoroutineMng.h"
#include "framework/core/GlobalHandler.h"
#include "platform/loop/Engine.h"
#include "platform/scene/SceneObject.h"

namespace {

// Runs a hook inside the update of a frame, where game code makes its calls.
class FrameHook : public platform::Component {
  public:
    std::function<void()> onUpdate;

  protected:
    void Update() override {
        if (!onUpdate) return;
        // Taken out of the member first, so that it runs once and stays alive in a local even if
        // it destroys this component.
        auto hook = std::move(onUpdate);
        hook();
    }
};

class GlobalHandlerTest : public ::testing::Test {
  protected:
    platform::Engine engine;
    std::vector<int64_t> frames;  // frame of each callback
    // Needs the engine's scene to exist, so it must stay below `engine` in the declaration order.
    FrameHook* hook = platform::SceneObject::Create("hook")->AddComponent<FrameHook>();

    int64_t Frame() { return engine.time().frameCount(); }
    std::function<void()> Note() {
        return [this] { frames.push_back(Frame()); };
    }
};

TEST_F(GlobalHandlerTest, DelayFrameEndsThisFrameOnceStartedAndTheNextBefore) {
    GlobalHandler::Instance().DelayFrame(Note());  // created in this call: not started yet
    engine.Step();
    EXPECT_EQ(frames, (std::vector<int64_t>{1}));

    // Starts as true, so the check below passes only if the callback really ran and found the
    // destroy still pending.
    bool destroyedYet = true;
    platform::SceneObject* doomed = platform::SceneObject::Create("doomed");
    hook->onUpdate = [&] {
        platform::Destroy(doomed);
        GlobalHandler::Instance().DelayFrame([&, ref = platform::Ref<platform::SceneObject>(doomed)] {
            frames.push_back(Frame());
            destroyedYet = engine.scene().pendingDestroyCount() == 0;
        });
    };
    engine.Step();
    EXPECT_EQ(frames, (std::vector<int64_t>{1, 2}));  // at the end of the same frame
    EXPECT_FALSE(destroyedYet);                       // before the frame's deferred destroys
    GlobalHandler::Instance().DelayFrame(nullptr);    // an empty callback is skipped
    engine.Step();
}

TEST_F(GlobalHandlerTest, DelayTimeRunsOnScaledGameTime) {
    GlobalHandler::Instance().DelayTime(0.5f, Note());
    // A frame lasts 1/60 second, so half a second is 30 frames: 29 are not enough and the next one
    // fires.
    engine.StepFrames(29);
    EXPECT_TRUE(frames.empty());
    engine.Step();
    EXPECT_EQ(frames, (std::vector<int64_t>{30}));

    GlobalHandler::Instance().DelayTime(0.1f, Note());
    engine.time().SetTimeScale(0);
    engine.StepFrames(60);
    EXPECT_EQ(frames.size(), 1u);  // no game time passes while the scale is 0
    engine.time().SetTimeScale(1);
    // 0.1 seconds is 6 frames, all of them still needed here, since the 60 frames at scale 0
    // counted for nothing.
    engine.StepFrames(6);
    EXPECT_EQ(frames.size(), 2u);
}

TEST_F(GlobalHandlerTest, SycDelayTimeEndsWithTheComponentThatRunsIt) {
    hook->StartRoutine(GlobalHandler::SycDelayTime(0.1f, Note()));
    // The routine belongs to the hook component and ends with it. The half second stepped
    // afterwards is well past the 0.1 second delay.
    platform::Destroy(hook);
    engine.StepSeconds(0.5);
    EXPECT_TRUE(frames.empty());
}

TEST_F(GlobalHandlerTest, WaitTaskFiresInsideTheCallWhenTheFlagIsAlreadySet) {
    auto condition = std::make_shared<GlobalHandler::SycCheckCondition>();
    condition->SetFinish();
    GlobalHandler::Instance().WaitTask(condition, Note());
    EXPECT_EQ(frames, (std::vector<int64_t>{0}));
}

TEST_F(GlobalHandlerTest, WaitTaskFiresOnceInTheFirstFrameTheFlagIsSeen) {
    auto condition = std::make_shared<GlobalHandler::SycCheckCondition>();
    GlobalHandler::Instance().WaitTask(condition, Note());
    engine.StepFrames(3);
    EXPECT_TRUE(frames.empty());
    condition->SetFinish();
    // The flag is set after frame 3, so frame 4 is the first to see it. The two further frames
    // would show a repeated call.
    engine.StepFrames(3);
    EXPECT_EQ(frames, (std::vector<int64_t>{4}));
}

TEST_F(GlobalHandlerTest, CoroutineMngKeepsARoutineAfterItsAskerIsGone) {
    // A coroutine lambda reads its captures from the closure object, so `routine` has to stay in
    // scope until the steps are done.
    auto routine = [this]() -> platform::Routine {
        co_await platform::NextFrame{};
        co_await platform::NextFrame{};
        frames.push_back(Frame());
    };
    hook->onUpdate = [&] {
        // Started in the update of frame 1, the routine waits two frames and notes frame 3, long
        // after the object that asked for it was destroyed.
        CoroutineMng::Instance().StartC(routine());
        platform::Destroy(&hook->gameObject());
    };
    engine.StepFrames(4);
    EXPECT_EQ(frames, (std::vector<int64_t>{3}));
}

}  // namespace
