/*
 * Steps an engine through known amounts of time and checks when timers fire, in what order, and
 * when they stop. Callbacks record into local variables, which have to outlive the steps that may
 * call them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/loop/Engine.h"
#include "platform/scene/SceneObject.h"

using namespace platform;

namespace {

class Host : public Component {};

TEST(TimersTest, RepeatingTimerTicksOncePerPeriodFromOnePeriodOn) {
    Engine engine;
    std::vector<int64_t> ticks;
    TimerHandle h =
        engine.timers().Every(0.5, kUnbound, [&] { ticks.push_back(engine.time().frameCount()); });
    engine.StepFrames(100);
    EXPECT_EQ(ticks, (std::vector<int64_t>{30, 60, 90}));
    h.Dispose();
    // Runs past frames 120 and 150, where the disposed timer would have ticked again.
    engine.StepFrames(60);
    EXPECT_EQ(ticks.size(), 3u);
    EXPECT_FALSE(h.IsActive());
}

TEST(TimersTest, AFrameThreePeriodsLongFiresARepeatingTimerOnceAndTheNextTickComesAPeriodLater) {
    Engine engine;
    int ticks = 0;
    engine.timers().Every(0.1, kUnbound, [&] { ++ticks; });
    engine.Step(0.3);
    EXPECT_EQ(ticks, 1) << "missed periods are not made up in a burst";
    // The late tick came at 0.3, so the next is due at 0.4: two steps of 0.05 reach it, one does
    // not.
    engine.Step(0.05);
    EXPECT_EQ(ticks, 1);
    engine.Step(0.05);
    EXPECT_EQ(ticks, 2);
    engine.Step(0.1);
    EXPECT_EQ(ticks, 3);
}

TEST(TimersTest, OneShotsFireInOrderAndBoundOnesDieWithTheirOwner) {
    Engine engine;
    std::vector<int> order;
    SceneObject* owner = SceneObject::Create("owner");
    engine.timers().After(1.0, kUnbound, [&] { order.push_back(1); });
    engine.timers().After(1.0, *owner, [&] { order.push_back(2); });
    engine.timers().After(1.0, kUnbound, [&] { order.push_back(3); });
    TimerHandle bound = engine.timers().After(2.0, *owner, [&] { order.push_back(4); });
    engine.StepFrames(60);
    // Timers due at the same time fire in the order they were added, whether bound or not.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    Destroy(owner);
    EXPECT_FALSE(bound.IsActive());
    // Passes the 2-second mark at frame 120, where the bound timer would have fired.
    engine.StepFrames(120);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(TimersTest, InvokeWithZeroDelayRunsLaterInTheFrameNeverInsideTheCall) {
    Engine engine;
    auto* host = SceneObject::Create("host")->AddComponent<Host>();
    int calls = 0;
    host->Invoke([&] { ++calls; }, 0);
    EXPECT_EQ(calls, 0);
    engine.Step();
    EXPECT_EQ(calls, 1);
    host->Invoke([&] { ++calls; }, 0.1);
    // Destroys the component while its call is still pending; the 20 frames below go well past the
    // 0.1 seconds.
    Destroy(host);
    engine.StepFrames(20);
    EXPECT_EQ(calls, 1) << "an invoke dies with its component";
}

}  // namespace
