/*
 * Drives tweens through an engine that advances in fixed frames and checks the values they write,
 * the callbacks they fire and when they leave the runner. Most tests build a tween with ValueTo,
 * which animates the fixture's `value` on `object`, then advance the engine with Run or StepFrames
 * and compare samples. Settings are chained onto a tween before its first frame, because they are
 * refused once it has started. Kill, Complete and Destroy take effect inside the call, so some
 * checks follow them without a step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Log.h"
#include "platform/loop/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenRunner.h"

using namespace platform;

namespace {

// Frames of an eighth of a second keep every sample exact.
class TweenTest : public ::testing::Test {
  protected:
    // Members initialise in declaration order, so the engine exists before `object` is created
    // below it.
    Engine engine{EngineOptions{.fixedDelta = 0.125, .dataDir = {}}};
    SceneObject* object = SceneObject::Create("target");
    float value = 0;

    // The tween reads and writes `value` through the fixture, so two of these alive at once would
    // both write to it. Linear easing makes samples plain fractions: over 0.5 s one frame adds
    // 0.125 / 0.5 = 0.25 of the way.
    Tween ValueTo(float end, float duration) {
        return Tween::To<float>(
                   *object, [this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    // The value after each of `frames` frames.
    std::vector<float> Run(int frames) {
        std::vector<float> out;
        for (int i = 0; i < frames; ++i) {
            engine.Step();
            // Sampled after the step, so the first entry is the value at the end of the first
            // frame, not the starting value.
            out.push_back(value);
        }
        return out;
    }
};

TEST_F(TweenTest, RunsFromTheNextTweenPhaseToItsEndThenCompletesOnce) {
    int updates = 0, completes = 0;
    Tween t = ValueTo(1, 0.5f).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; });
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_EQ(value, 0) << "nothing runs inside the call";
    // The tween needs four frames; the fifth shows that the value then holds and, with the counts
    // below, that no callback fires again.
    EXPECT_EQ(Run(5), (std::vector<float>{0.25f, 0.5f, 0.75f, 1, 1}));
    EXPECT_EQ(updates, 4);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(TweenRunner::Current().count(), 0u);
}

TEST_F(TweenTest, DefaultEaseIsQuadraticOutAndUnsetMeansTheDefault) {
    Tween::To<float>(
        *object, [this] { return value; }, [this](float v) { value = v; }, 1, 0.5f);
    // Two frames are half of the duration, where quadratic out gives 1 - (1 - 0.5)² = 0.75; linear
    // would give 0.5.
    engine.StepFrames(2);
    EXPECT_FLOAT_EQ(value, 0.75f);
    // The first tween is only half done and would go on writing `value` alongside the next one.
    Tween::KillAll();
    value = 0;
    ValueTo(1, 0.5f).SetEase(Ease::Unset);
    engine.StepFrames(2);
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenTest, StartValueIsTakenWhenTheDelayEnds) {
    ValueTo(10, 0.25f).SetDelay(0.25f);
    engine.Step();
    value = 6;  // moved by someone else during the delay
    // The second step uses up the delay and starts at 6 with no time left over; the next two each
    // cover half of the way from 6 to 10. A start taken at the call would have given 5 at the
    // halfway point.
    EXPECT_EQ(Run(3), (std::vector<float>{6, 8, 10}));
}

TEST_F(TweenTest, CompletesOnTimeOnTheSixtyFramesClock) {
    Engine realistic;
    SceneObject* target = SceneObject::Create("t");
    float v = 0;
    // Frame -1 cannot occur, so a completion that never fires is told apart from one on a wrong
    // frame.
    int64_t completedAt = -1;
    Tween::To<float>(
        *target, [&] { return v; }, [&](float x) { v = x; }, 1, 0.5f)
        .SetDelay(0.3f)
        .OnComplete([&] { completedAt = realistic.time().frameCount(); });
    realistic.StepFrames(60);
    // The delay is 18 frames and the run 30. Neither 0.3 nor a sixtieth is exact in binary, so
    // summed time must not slip by a frame.
    EXPECT_EQ(completedAt, 48);  // 0.3 s + 0.5 s at 60 frames a second
    EXPECT_EQ(v, 1);
}

TEST_F(TweenTest, LoopsRestartOrYoyo) {
    struct Case {
        LoopType type;
        int loops;
        std::vector<float> values;
    };
    // One loop is two frames long. The finite cases have a fifth sample to show where the value
    // rests: at 1 after Restart, at 0 after a Yoyo whose second loop ran backwards. A loop count
    // of -1 never completes.
    const Case cases[] = {
        {LoopType::Restart, 2, {0.5f, 1, 0.5f, 1, 1}},
        {LoopType::Yoyo, 2, {0.5f, 1, 0.5f, 0, 0}},
        {LoopType::Yoyo, -1, {0.5f, 1, 0.5f, 0, 0.5f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loops);
        value = 0;
        int completes = 0;
        Tween t = ValueTo(1, 0.25f).SetLoops(c.loops, c.type).OnComplete([&] { ++completes; });
        EXPECT_EQ(Run(static_cast<int>(c.values.size())), c.values);
        EXPECT_EQ(completes, c.loops < 0 ? 0 : 1);
        EXPECT_EQ(t.IsPlaying(), c.loops < 0);
        // The endless case is still playing here, and its callback refers to a local of this
        // iteration.
        t.Kill();
    }
}

TEST_F(TweenTest, YoyoRetracesTheEasedCurve) {
    ValueTo(1, 0.5f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    // InQuad squares the progress: a quarter gives 0.0625, three quarters 0.5625. The way back
    // mirrors these samples; easing in afresh from 1 would have begun with 0.9375.
    EXPECT_EQ(Run(8), (std::vector<float>{0.0625f, 0.25f, 0.5625f, 1, 0.5625f, 0.25f, 0.0625f, 0}));
}

TEST_F(TweenTest, KillStopsWhereItIsUnlessAskedToComplete) {
    for (const bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        value = 0;
        int completes = 0;
        Tween t = ValueTo(1, 1).OnComplete([&] { ++completes; });
        engine.StepFrames(2);
        t.Kill(complete);
        EXPECT_FALSE(t.IsPlaying());
        EXPECT_EQ(value, complete ? 1.0f : 0.25f);
        EXPECT_EQ(completes, complete ? 1 : 0);
        // The tween had six frames left, so ten would carry it to 1 and fire its completion if it
        // were still running.
        engine.StepFrames(10);
        EXPECT_EQ(value, complete ? 1.0f : 0.25f);
        EXPECT_EQ(completes, complete ? 1 : 0);
        t.Kill(true);  // a second kill of a finished tween does nothing
        EXPECT_EQ(completes, complete ? 1 : 0);
    }
}

TEST_F(TweenTest, CompletingFromItsOwnUpdateCompletesOnce) {
    int completes = 0;
    // The handle is declared first so that the update callback can refer to it; it is assigned
    // before the first step, when that callback can run.
    Tween t;
    t = ValueTo(1, 1).OnUpdate([&] { t.Complete(); }).OnComplete([&] { ++completes; });
    // The first update already completes the tween, well before its eight frames are up; the other
    // two frames would reveal a second completion.
    engine.StepFrames(3);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(value, 1);
}

TEST_F(TweenTest, CompletingDuringTheDelayStartsAndEndsIt) {
    value = 3;
    int completes = 0;
    // No frame is stepped: Complete skips the five seconds of delay and writes the end value
    // within the call.
    ValueTo(9, 1).SetDelay(5).OnComplete([&] { ++completes; }).Complete();
    EXPECT_EQ(value, 9);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, ADestroyedTargetNeverHearsFromItsTween) {
    int calls = 0;
    Tween t = Tween::To<float>(
                  *object, [&] { return value; }, [&](float v) { value = v, ++calls; }, 1, 1)
                  .OnUpdate([&] { ++calls; })
                  .OnComplete([&] { ++calls; });
    engine.Step();
    // The first frame has already called the setter and the update callback, so the check is
    // against this count, not zero.
    const int before = calls;
    Destroy(object);
    EXPECT_FALSE(t.IsPlaying());
    // The handle outlives its target, and completing through it must reach neither the setter nor
    // the callbacks.
    t.Complete();
    engine.StepFrames(20);
    EXPECT_EQ(calls, before);
    EXPECT_EQ(TweenRunner::Current().count(), 0u);
}

TEST_F(TweenTest, DestroyingTheTargetInsideItsUpdateStopsTheCompletion) {
    bool completed = false;
    // The tween lasts one frame, so update and completion fall due in the same step, and the
    // destruction has to count between the two.
    ValueTo(1, 0.125f).OnUpdate([&] { Destroy(object); }).OnComplete([&] { completed = true; });
    engine.Step();
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
    float unscaled = 0;
    ValueTo(1, 0.5f);
    Tween::To<float>(
        *object, [&] { return unscaled; }, [&](float v) { unscaled = v; }, 1, 0.5f)
        .SetEase(Ease::Linear)
        .SetUnscaled();
    // The scale is set before the first frame, so the scaled tween stays at 0 while the unscaled
    // one covers 0.25 s of its 0.5 s.
    engine.time().SetTimeScale(0);
    engine.StepFrames(2);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(unscaled, 0.5f);
}

TEST_F(TweenTest, ValueKinds) {
    int count = 0;
    Color color = Color::Black();
    Tween::To<int>(
        *object, [&] { return count; }, [&](int v) { count = v; }, 10, 0.5f)
        .SetEase(Ease::Linear);
    Tween::To<Color>(
        *object, [&] { return color; }, [&](Color c) { color = c; }, Color::White().WithAlpha(0), 0.5f)
        .SetEase(Ease::Linear);
    engine.Step();
    EXPECT_EQ(count, 3) << "2.5 rounds away from zero";
    // Each channel moves by a quarter of its own difference: red, green and blue up from 0, alpha
    // down from 1 towards 0.
    EXPECT_EQ(color, (Color{0.25f, 0.25f, 0.25f, 0.75f}));
    engine.StepFrames(3);
    EXPECT_EQ(count, 10);
}

TEST_F(TweenTest, TransformShortcutsMoveScaleAndTurn) {
    SceneObject* parent = SceneObject::Create("parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    object->SetParent(parent, false);
    Tween::Move(object->transform(), {12, 4, 0}, 0.25f).SetEase(Ease::Linear);
    Tween::Scale(object->transform(), 3, 0.25f).SetEase(Ease::Linear);
    engine.StepFrames(2);
    // Move takes a world position: (12, 4, 0) less the parent's (10, 0, 0) leaves (2, 4, 0)
    // locally.
    EXPECT_EQ(object->transform().localPosition(), (Vec3{2, 4, 0}));
    EXPECT_EQ(object->transform().localScale(), (Vec3{3, 3, 3}));
    Tween::LocalMove(object->transform(), {0, 0, 0}, 0.25f);
    engine.StepFrames(2);
    EXPECT_EQ(object->transform().position(), (Vec3{10, 0, 0}));
}

TEST_F(TweenTest, RotationTakesTheShortestTurnOrTheFullDifference) {
    struct Case {
        RotateMode mode;
        float from, to, halfway, end;
    };
    // Shortest brings the difference into half a turn either way: 0 to 359 becomes -1, and 350 to
    // 10 becomes +20. The angles written are not wrapped, hence ends of -1 and 370.
    const Case cases[] = {
        {RotateMode::Full, 0, 359, 179.5f, 359},
        {RotateMode::Shortest, 0, 359, -0.5f, -1},
        {RotateMode::Full, 0, 720, 360, 720},
        {RotateMode::Shortest, 350, 10, 360, 370},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        // Each case sets its own start, since the angle left by the one before would change the
        // difference.
        object->transform().SetLocalEulerAngles({0, 0, c.from});
        Tween::LocalRotate(object->transform(), {0, 0, c.to}, 0.25f, c.mode).SetEase(Ease::Linear);
        engine.Step();
        EXPECT_FLOAT_EQ(object->transform().localEulerAngles().z, c.halfway);
        engine.Step();
        EXPECT_FLOAT_EQ(object->transform().localEulerAngles().z, c.end);
    }
    object->transform().SetLocalEulerAngles({});
    Tween::Rotate(object->transform(), {0, 0, 90}, 0.25f);
    engine.StepFrames(2);
    EXPECT_FLOAT_EQ(object->transform().eulerAngles().z, 90);
}

TEST_F(TweenTest, KillTweensOfStopsOnlyThatTargetsTweens) {
    SceneObject* other = SceneObject::Create("other");
    float otherValue = 0;
    int completes = 0;
    ValueTo(1, 1).OnComplete([&] { ++completes; });
    Tween::Move(object->transform(), {1, 0, 0}, 1);
    Tween kept = Tween::To<float>(
        *other, [&] { return otherValue; }, [&](float v) { otherValue = v; }, 1, 1);
    // The count covers the value tween and the Move, both on `object`; `true` completes them, so
    // `value` is at its end with no frame stepped.
    EXPECT_EQ(Tween::KillTweensOf(*object, true), 2);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(kept.IsPlaying());
    Tween::KillAll();
    EXPECT_FALSE(kept.IsPlaying());
}

TEST_F(TweenTest, ATweenMadeInACallbackStartsOnTheNextFrame) {
    float second = 0;
    ValueTo(1, 0.125f).OnComplete([&] {
        Tween::To<float>(
            *object, [&] { return second; }, [&](float v) { second = v; }, 1, 0.25f)
            .SetEase(Ease::Linear);
    });
    // The first tween completes in this frame and creates the second during the runner's own pass,
    // which must not advance it yet. The next frame then covers 0.125 of its 0.25 s.
    engine.Step();
    EXPECT_EQ(second, 0);
    engine.Step();
    EXPECT_EQ(second, 0.5f);
}

TEST_F(TweenTest, SettingUpAStartedTweenIsRefused) {
    // Created before the refused calls so that their message is captured.
    LogCapture log;
    Tween t = ValueTo(1, 1);
    engine.Step();
    t.SetDelay(3).SetLoops(4);
    EXPECT_TRUE(log.Contains("before it starts"));
    EXPECT_EQ(t.Duration(true), 1);
}

}  // namespace
