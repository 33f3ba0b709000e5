/*
 * Runs coroutines on a component and records each point they reach together with the frame number,
 * so that the order and the exact frame of every resumption can be compared. Time moves when the
 * engine is stepped, which makes the results repeatable. The tests cover the kinds of wait,
 * nesting, and the ways a routine ends or is refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/loop/Engine.h"
#include "platform/routine/Routine.h"
#include "platform/scene/SceneObject.h"

using namespace platform;

namespace {

class Host : public Component {};

class RoutineTest : public ::testing::Test {
  protected:
    // Declared before `host`, whose initialiser creates a scene object and needs the engine to
    // exist.
    Engine engine;
    Host* host = SceneObject::Create("host")->AddComponent<Host>();
    std::vector<std::string> trace;
    int64_t frame() { return engine.time().frameCount(); }
    void Mark(const std::string& what) { trace.push_back(what + "@" + std::to_string(frame())); }
};

TEST_F(RoutineTest, WaitsOnTheVirtualClock) {
    auto child = [this]() -> Routine {
        Mark("child");
        co_await NextFrame{};
        Mark("child-end");
    };
    // A coroutine lambda reads its captures from the lambda object, not from the coroutine's own
    // frame, so `body` must stay alive while the routine runs.
    auto body = [this, child]() -> Routine {
        Mark("start");
        co_await NextFrame{};
        Mark("next");
        co_await Seconds{0.5};
        Mark("half");
        co_await EndOfFrame{};
        Mark("eof");
        co_await child();
        Mark("after-child");
    };
    host->StartRoutine(body());
    EXPECT_EQ(trace, (std::vector<std::string>{"start@0"})) << "runs at once up to its first wait";
    engine.StepFrames(40);
    // Half a second is 30 frames, so the wait begun in frame 1 ends in frame 31. The end-of-frame
    // wait and the child's start fall in that same frame, and the parent goes on in the frame the
    // child finishes.
    EXPECT_EQ(trace, (std::vector<std::string>{"start@0", "next@1", "half@31", "eof@31", "child@31",
                                               "child-end@32", "after-child@32"}));
}

TEST_F(RoutineTest, UntilResumesWhenThePredicateHolds) {
    bool flag = false;
    auto body = [&]() -> Routine {
        co_await Until{[&] { return flag; }};
        Mark("go");
    };
    host->StartRoutine(body());
    engine.StepFrames(3);
    EXPECT_TRUE(trace.empty());
    flag = true;
    engine.Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"go@4"}));
    host->StartRoutine(body());
    EXPECT_EQ(trace.back(), "go@4") << "a predicate that already holds does not wait";
    // The new entry equals the old one, so the count is what proves the second routine ran.
    EXPECT_EQ(trace.size(), 2u);
}

TEST_F(RoutineTest, StopsWithItsHostOrByHandle) {
    // The name is taken by value, so each coroutine keeps its own copy across its waits.
    auto loop = [this](std::string name) -> Routine {
        for (;;) {
            co_await NextFrame{};
            Mark(name);
        }
    };
    SceneObject* other = SceneObject::Create("other");
    auto* otherHost = other->AddComponent<Host>();
    RoutineHandle a = host->StartRoutine(loop("a"));
    RoutineHandle b = otherHost->StartRoutine(loop("b"));
    engine.Step();
    EXPECT_EQ(trace.size(), 2u);
    trace.clear();

    other->SetActive(false);
    a.Stop();
    engine.Step();
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(a.IsRunning());
    EXPECT_FALSE(b.IsRunning());
    other->SetActive(true);
    engine.Step();
    EXPECT_TRUE(trace.empty()) << "a routine stopped by deactivation does not come back";

    RoutineHandle c = host->StartRoutine(loop("c"));
    Destroy(&host->gameObject());
    engine.StepFrames(2);
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(c.IsRunning());
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(RoutineTest, StartOnInactiveHostIsRefused) {
    auto body = [this]() -> Routine {
        // Must not be reached: a refused routine does not run even its first part.
        Mark("ran");
        co_return;
    };
    host->gameObject().SetActive(false);
    EXPECT_FALSE(host->StartRoutine(body()).IsRunning());
    EXPECT_TRUE(trace.empty());
}

}  // namespace
