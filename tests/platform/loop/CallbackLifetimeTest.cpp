// Every stored callback dies with the object it is bound to. Each case destroys that object, lets the
// frame free its memory, and runs the engine on: under ASan a call would be a heap-use-after-free.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/core/Log.h"
#include "platform/loop/Engine.h"
#include "platform/routine/Routine.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Signal.h"

using namespace platform;

namespace {

// Stands for the short-lived object: the callbacks write to its fields through a raw pointer, so a
// call made after it is freed touches dead memory.
struct View : Component {
    int touched = 0;
    bool done = false;
    float value = 0;
};

struct Host : Component {};

class CallbackLifetimeTest : public ::testing::Test {
  protected:
    // Must come before host and view, whose initializers create objects in the current engine.
    Engine engine;
    Host* host = SceneObject::Create("PersistentHost")->AddComponent<Host>();
    View* view = SceneObject::Create("View")->AddComponent<View>();

    // Destroys the view and runs the frame that frees it.
    void DropView() {
        Destroy(&view->gameObject());
        // Destroy only marks the object; its memory goes during this frame, so later steps run
        // with the pointer dangling.
        engine.Step();
    }
};

// Never finishes by itself, so once it is seen not running, something outside must have stopped
// it.
Routine TouchEveryFrame(View* view) {
    for (;;) {
        ++view->touched;
        co_await NextFrame{};
    }
}

TEST_F(CallbackLifetimeTest, AViewsRoutineOnAPersistentHostStopsWithTheView) {
    // The host runs the routine, and the second argument ties it to the view as well.
    const RoutineHandle routine = host->StartRoutine(TouchEveryFrame(view), *view);
    engine.StepFrames(2);
    // StartRoutine runs the body up to its first co_await, which gives 1, and the two frames add
    // 2.
    EXPECT_EQ(view->touched, 3);
    DropView();
    engine.StepFrames(3);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_TRUE(host->IsAlive());
}

Routine WaitForView(View* view, bool& resumed) {
    // The second member names the object the condition reads. The wait ends with that object,
    // without asking the condition again.
    co_await Until{[view] { return view->done; }, view};
    resumed = true;
}

TEST_F(CallbackLifetimeTest, AnUntilOverAnotherObjectIsNeverAskedOnceThatObjectIsGone) {
    bool resumed = false;
    const RoutineHandle routine = host->StartRoutine(WaitForView(view, resumed));
    engine.Step();
    DropView();
    engine.StepFrames(3);
    EXPECT_FALSE(resumed);
    EXPECT_FALSE(routine.IsRunning());
}

TEST_F(CallbackLifetimeTest, ATweenOnAHostWhoseSetterReachesIntoAViewDiesWithTheView) {
    // The host owns the tween, but the setter writes into the view, so BindTo adds the view as a
    // second lifetime.
    Tween tween = Tween::To<float>(
                      *host, [] { return 0.0f; }, [v = view](float x) { v->value = x; }, 1.0f, 1.0f)
                      .BindTo(*view);
    engine.StepFrames(3);
    EXPECT_GT(view->value, 0.0f);
    DropView();
    engine.StepFrames(3);
    EXPECT_FALSE(tween.IsPlaying());
}

TEST_F(CallbackLifetimeTest, AHostsSequenceSkipsACallbackIntoAGoneViewAndRunsOn) {
    bool laterCalled = false;
    Sequence::Create(*host)
        .AppendInterval(0.2f)
        .AppendCallback(*view, [v = view] { ++v->touched; })
        .AppendCallback([&] { laterCalled = true; });
    // The view goes before the 0.2 s interval is over, so its callback comes due with no target;
    // the one after it must still run.
    DropView();
    engine.StepSeconds(0.5);
    EXPECT_TRUE(laterCalled);
}

TEST_F(CallbackLifetimeTest, ASignalDropsTheListenerOfAGoneObject) {
    Signal<> signal;
    int calls = 0;
    signal.AddListener(*view, [v = view, &calls] {
        ++v->touched;
        ++calls;
    });
    signal.AddListener(kUnbound, [&calls] { ++calls; });
    signal.Invoke();
    EXPECT_EQ(calls, 2);
    DropView();
    signal.Invoke();
    // Only the unbound listener is left to add to the 2 from before.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(signal.listenerCount(), 1u);
}

TEST_F(CallbackLifetimeTest, ATimerIsBoundToItsOwner) {
    int calls = 0;
    const TimerHandle timer = engine.timers().After(0.2, *view, [v = view, &calls] {
        ++v->touched;
        ++calls;
    });
    // Dropped before the 0.2 s are up, so the timer never gets to fire.
    DropView();
    engine.StepSeconds(0.5);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(timer.IsActive());
}

TEST(EngineLifetimeTest, EnginesDestroyedInCreationOrderLeaveNoDanglingCurrentEngine) {
    auto first = std::make_unique<Engine>();
    auto second = std::make_unique<Engine>();
    {
        LogCapture log;
        // The older engine goes first while the newer one is current, which must leave the newer
        // one in place.
        first.reset();
        EXPECT_TRUE(log.Contains("destroyed before an engine made after it"));
    }
    EXPECT_EQ(&Engine::Current(), second.get());
    second.reset();
    EXPECT_FALSE(Engine::HasCurrent());
    Engine third;
    EXPECT_EQ(&Engine::Current(), &third);
    SceneObject::Create("lands in the third engine");
    EXPECT_EQ(third.scene().roots().size(), 1u);
}

}  // namespace
