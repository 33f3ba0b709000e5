/*
 * Plays tweens of scale, position, rotation, alpha and whole transforms on a stepped engine and
 * checks their values and callbacks at chosen times. A test creates a tween, sets its fields,
 * calls PlayForward or PlayReverse, and then steps the engine, because the play call itself
 * changes nothing. Values are read from the object shortly after the start, midway or past the
 * end, with enough slack that a frame more or less does not matter. The shared counter of finished
 * plays tells the styles that end with a callback from those that do not. The last tests cover
 * what survives when tweens are copied or built from template text.
 */
#include "framework/ui/UITweener.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "framework/ui/TweenAlpha.h"
#include "framework/ui/TweenPosition.h"
#include "framework/ui/TweenRotation.h"
#include "framework/ui/TweenScale.h"
#include "framework/ui/TweenTransform.h"
#include "platform/data/TemplateReader.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/framework/ViewFixture.h"

namespace {

using platform::SceneObject;
using platform::Vec3;

// Linear easing keeps progress proportional to time, so expected values can be worked out directly
// from elapsed time over duration.
constexpr int kLinear = 1;

// Compares x, y and z separately with a tolerance of 0.001, because the last interpolated value
// may miss its target by a rounding error. It accepts any type with those three members.
MATCHER_P(Near, expected, "") {
    return std::abs(arg.x - expected.x) < 1e-3f && std::abs(arg.y - expected.y) < 1e-3f &&
           std::abs(arg.z - expected.z) < 1e-3f;
}

class UITweenerTest : public ::testing::Test, public ViewTestBase {
  protected:
    platform::Engine& engine() { return fresh.engine; }
    // The tween is idle after this call, so a test can still change fields before it plays. The
    // finish callback counts into the fixture, and a test that assigns its own onFinished takes
    // its tween out of that count.
    template <class T>
    T* Make(TweenStyle style, float duration) {
        auto* tween = SceneObject::Create("Tweened")->AddComponent<T>();
        tween->style = style;
        tween->duration = duration;
        tween->ease = kLinear;
        tween->onFinished = [this] { ++finished; };
        return tween;
    }
    int finished = 0;
};

TEST_F(UITweenerTest, ADelayedOncePlayJumpsToItsStartThenReachesItsEndAndFinishesOnce) {
    auto* scale = Make<TweenScale>(TweenStyle::Once, 0.3f);
    scale->delay = 0.5f;
    scale->from = {0, 0, 0};
    scale->to = {1, 1, 1};
    // An untouched object already has scale 1, the same as the target. The drop below 0.5 later on
    // is therefore proof that the tween jumped to its start value once the delay was over.
    scale->PlayForward();
    EXPECT_EQ(scale->Scale(), (Vec3{1, 1, 1})) << "never within the call";
    engine().StepSeconds(0.45);
    EXPECT_EQ(scale->Scale(), (Vec3{1, 1, 1}));
    // The total is now 0.55 s, which is 0.05 s into a play of 0.3 s, so the scale is near 0.17.
    // The next 0.3 s lead to 0.85 s, past the end at 0.8 s.
    engine().StepSeconds(0.1);
    EXPECT_LT(scale->Scale().x, 0.5f) << "started from (0, 0, 0) after half a second";
    engine().StepSeconds(0.3);
    EXPECT_THAT(scale->Scale(), Near(Vec3{1, 1, 1}));
    EXPECT_EQ(finished, 1);
    // Further time after the end must not raise the callback again.
    engine().StepSeconds(0.5);
    EXPECT_EQ(finished, 1);

    scale->PlayReverse();
    // The wait of 0.9 s leaves room for the delay of 0.5 s and the duration of 0.3 s together.
    engine().StepSeconds(0.9);
    EXPECT_THAT(scale->Scale(), Near(Vec3{0, 0, 0})) << "backwards from to to from";
    EXPECT_EQ(finished, 2);
}

TEST_F(UITweenerTest, ZeroDelayStillWaitsForTheFrameLoopAndPlayingActivatesOnlyItsObject) {
    SceneObject* parent = SceneObject::Create("Parent");
    auto* move = Make<TweenPosition>(TweenStyle::Once, 0.1f);
    move->gameObject().SetParent(parent);
    move->gameObject().SetActive(false);
    parent->SetActive(false);
    move->to = {10, 0, 0};
    // Both objects are inactive here, so the tween has to be driven by something that does not
    // depend on its own object being active. The object wakes on the first step, not inside the
    // call, and its parent is left as it was.
    move->PlayForward();
    EXPECT_FALSE(move->gameObject().activeSelf());
    engine().Step();
    EXPECT_TRUE(move->gameObject().activeSelf());
    EXPECT_FALSE(parent->activeSelf());
}

TEST_F(UITweenerTest, RepeatedlyReturnsToItsStartWithoutFinishing) {
    auto* move = Make<TweenPosition>(TweenStyle::Repeatedly, 0.2f);
    move->from = {0, 0, 0};
    move->to = {10, 0, 0};
    move->PlayForward();
    // The way out takes 0.2 s, so at 0.25 s the object is 0.05 s into its return and stands near
    // 7.5. At 0.55 s the return, due to end at 0.4 s, is over. This style ends without calling
    // onFinished.
    engine().StepSeconds(0.25);
    EXPECT_GT(move->Position().x, 5);
    engine().StepSeconds(0.3);
    EXPECT_THAT(move->Position(), Near(Vec3{0, 0, 0}));
    engine().StepSeconds(1);
    EXPECT_THAT(move->Position(), Near(Vec3{0, 0, 0})) << "then it stops";
    EXPECT_EQ(finished, 0);
}

TEST_F(UITweenerTest, ABackwardLoopRestartsFromToOnEveryPass) {
    auto* move = Make<TweenPosition>(TweenStyle::Loop, 0.2f);
    move->from = {0, 0, 0};
    move->to = {10, 0, 0};
    move->PlayReverse();
    for (int pass = 0; pass < 3; ++pass) {
        // A backward pass runs from 10 down to 0, so 0.05 s into a pass of 0.2 s the object is
        // near 7.5. The limit of 5 leaves another 0.05 s for frames lost at the seams between
        // passes.
        engine().StepSeconds(0.05);
        EXPECT_GT(move->Position().x, 5) << "pass " << pass << " starts near to";
        engine().StepSeconds(0.15);
    }
    EXPECT_EQ(finished, 0);
}

TEST_F(UITweenerTest, PingPongGoesOnFromWhereItIs) {
    auto* move = Make<TweenPosition>(TweenStyle::PingPong, 0.2f);
    // The object is placed halfway between from and to, so a jump to the start would show as a
    // value below 5.
    move->gameObject().transform().SetLocalPosition({5, 0, 0});
    move->from = {0, 0, 0};
    move->to = {10, 0, 0};
    move->PlayForward();
    engine().Step();
    engine().Step();
    EXPECT_GE(move->Position().x, 5) << "no jump to from";
    float low = 10, high = 0;
    int turns = 0;
    float previous = move->Position().x;
    bool rising = true;
    for (int frame = 0; frame < 60; ++frame) {
        engine().Step();
        const float x = move->Position().x;
        low = std::min(low, x);
        high = std::max(high, x);
        // A turn is counted when the direction of movement flips. Frames with an unchanged value
        // are left out, since standing still at an end would otherwise look like a change of
        // direction.
        if (x != previous && (x > previous) != rising) {
            rising = !rising;
            ++turns;
        }
        previous = x;
    }
    EXPECT_GT(high, 9.5f);
    EXPECT_LT(low, 0.5f);
    EXPECT_GE(turns, 3) << "endless";
    EXPECT_EQ(finished, 0);
}

TEST_F(UITweenerTest, RotationTurnsTheFullWayOutAndTheShortestWayBack) {
    auto* turn = Make<TweenRotation>(TweenStyle::Repeatedly, 0.5f);
    turn->to = {0, 0, 359};
    turn->PlayForward();
    // After 0.27 s of 0.5 s the angle is near 194 degrees. The range of 150 to 220 allows for a
    // few frames of lag but rules out the short way, which would stay within one degree of
    // upright.
    engine().StepSeconds(0.27);
    EXPECT_GT(turn->Rotation().z, 150) << "out through the whole turn";
    EXPECT_LT(turn->Rotation().z, 220);
    // The first quarter second ends just past the turning point and the second lands midway on the
    // return. From 359 the short way leads up to 360, so the angle is about 359.5; the long way
    // would pass through about 165.
    engine().StepSeconds(0.25);
    engine().StepSeconds(0.25);
    // Adding 360 before the remainder brings a slightly negative angle into the range 0 to 360, so
    // the check holds whichever way the angle is written.
    const float back = std::fmod(turn->Rotation().z + 360.0f, 360.0f);
    EXPECT_TRUE(back > 358.9f || back < 0.1f) << "back by one degree, not a whole turn: " << back;
    engine().StepSeconds(0.3);
    EXPECT_NEAR(std::fmod(turn->Rotation().z, 360.0f), 0, 1e-3);
}

TEST_F(UITweenerTest, AClockwiseRotationStartsAt359AndEndsUpright) {
    auto* turn = Make<TweenRotation>(TweenStyle::Once, 0.3f);
    turn->isClockwise = true;
    turn->to = {0, 0, 359};
    turn->PlayForward();
    engine().Step();
    // One frame may already have moved the angle. The margin of 29 degrees out of 359 corresponds
    // to about 0.024 s of the 0.3 s play.
    EXPECT_GT(turn->Rotation().z, 330) << "from 359";
    engine().StepSeconds(0.4);
    EXPECT_THAT(turn->Rotation(), Near(Vec3{0, 0, 0}));
    EXPECT_EQ(finished, 1);
}

TEST_F(UITweenerTest, AlphaFadesItsGroupAndReportsEveryStep) {
    auto* fade = Make<TweenAlpha>(TweenStyle::Once, 0.2f);
    // The group is added after the tween, so the tween cannot depend on finding it at the moment
    // it is created.
    auto* group = fade->gameObject().AddComponent<platform::CanvasGroup>();
    int updates = 0;
    fade->onUpdate = [&] { ++updates; };
    fade->to = 1;
    fade->PlayForward();
    engine().StepSeconds(0.3);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    EXPECT_GE(updates, 10);
    EXPECT_EQ(finished, 1);

    group->SetAlpha(0.25f);
    // Reset reads the current alpha into both ends, so a play straight afterwards would show no
    // change. The value 0.25 is exact in binary, which allows comparing without a tolerance.
    fade->Reset();
    EXPECT_EQ(fade->from, 0.25f);
    EXPECT_EQ(fade->to, 0.25f);
}

TEST_F(UITweenerTest, AlphaWithoutGroupKeepsItsTiming) {
    auto* fade = Make<TweenAlpha>(TweenStyle::Once, 0.2f);
    fade->to = 1;
    // There is nothing to fade, yet the play must run to its end, because other code may wait for
    // onFinished.
    fade->PlayForward();
    engine().StepSeconds(0.3);
    EXPECT_EQ(finished, 1);
}

TEST_F(UITweenerTest, OnFinishedIsLookedUpWhenThePassEnds) {
    auto* scale = Make<TweenScale>(TweenStyle::Once, 0.1f);
    scale->PlayForward();
    int replaced = 0;
    // The step gets the play under way before the callback is swapped. A tween that stored the
    // callback when play was called would raise the old one and count in finished instead.
    engine().Step();
    scale->onFinished = [&] { ++replaced; };
    engine().StepSeconds(0.2);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(replaced, 1);
}

TEST_F(UITweenerTest, ADestroyedObjectStopsItsTweenWithoutCallingBack) {
    auto* scale = Make<TweenScale>(TweenStyle::Once, 0.2f);
    scale->PlayForward();
    engine().StepSeconds(0.1);
    // The object goes halfway through a play of 0.2 s, and the following 0.3 s run past the
    // planned end. The pointer to the tween must not be used after this line.
    platform::Destroy(&scale->gameObject());
    engine().StepSeconds(0.3);
    EXPECT_EQ(finished, 0);
}

TEST_F(UITweenerTest, StartRunPlaysForwardWhenTheComponentStarts) {
    SceneObject* holder = SceneObject::Create("Auto");
    // The holder is inactive while the component is added, so the fields are set before it starts;
    // IsStartRun is looked at when the component starts. A scale of 1 is the untouched default and
    // shows that nothing has played.
    holder->SetActive(false);
    auto* scale = holder->AddComponent<TweenScale>();
    scale->IsStartRun = true;
    scale->duration = 0.1f;
    scale->from = {0, 0, 0};
    scale->to = {2, 2, 2};
    engine().StepSeconds(0.3);
    EXPECT_EQ(scale->Scale(), (Vec3{1, 1, 1})) << "not started while inactive";
    holder->SetActive(true);
    engine().StepSeconds(0.3);
    EXPECT_THAT(scale->Scale(), Near(Vec3{2, 2, 2}));
}

TEST_F(UITweenerTest, TransformFinishesAtTheThirdCompletionOnly) {
    SceneObject* start = SceneObject::Create("Start");
    SceneObject* end = SceneObject::Create("End");
    end->transform().SetLocalPosition({4, 0, 0});
    end->transform().SetLocalEulerAngles({0, 0, 90});
    end->transform().SetLocalScale(3);
    auto* pose = Make<TweenTransform>(TweenStyle::Once, 0.2f);
    pose->from = start;
    pose->to = end;
    // Position, rotation and scale run side by side and each reports its own completion. The third
    // report raises onFinished once and sets the counter back to 0, ready for another play.
    pose->PlayForward();
    engine().StepSeconds(0.4);
    EXPECT_THAT(pose->Position(), Near(Vec3{4, 0, 0}));
    EXPECT_THAT(pose->Rotation(), Near(Vec3{0, 0, 90}));
    EXPECT_THAT(pose->Scale(), Near(Vec3{3, 3, 3}));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(pose->finishedFlag, 0);

    int actions = 0;
    // Five reports by hand go through the counter as 1, 2, then the action and back to 0, then 1
    // and 2. Hence one action and a remaining count of 2.
    for (int i = 0; i < 5; ++i) pose->OnFinished([&] { ++actions; });
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(pose->finishedFlag, 2);
}

TEST_F(UITweenerTest, TransformWithoutBothReferencesNeverPlays) {
    auto* pose = Make<TweenTransform>(TweenStyle::Once, 0.1f);
    pose->to = SceneObject::Create("End");
    // The target scale differs from the default of 1, so even a partial play would show in the
    // check below.
    pose->to->transform().SetLocalScale(3);
    pose->PlayForward();
    engine().StepSeconds(0.3);
    EXPECT_EQ(pose->Scale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(log.Contains("物体Tweened(string)>>>>TweenTransform脚本上，From或To没有赋值(string)"));
}

TEST_F(UITweenerTest, ACopyStartsWithoutTheCallbacksOfItsOriginal) {
    auto* fade = Make<TweenAlpha>(TweenStyle::Once, 0.2f);
    fade->gameObject().AddComponent<platform::CanvasGroup>();
    int updates = 0;
    fade->onUpdate = [&] { ++updates; };
    // Both callbacks count into the same variable, so a copy that kept either of them would be
    // noticed.
    fade->onDelayFinished = [&] { ++updates; };
    fade->to = 1;
    auto* copy = platform::Instantiate(fade->gameObject())->GetComponent<TweenAlpha>();
    ASSERT_NE(copy, nullptr);
    // The plain settings do travel with the copy, which is why it can play at once and fade its
    // own group.
    EXPECT_EQ(copy->duration, 0.2f);
    EXPECT_EQ(copy->to, 1);
    copy->PlayForward();
    engine().StepSeconds(0.3);
    EXPECT_FLOAT_EQ(copy->gameObject().GetComponent<platform::CanvasGroup>()->alpha(), 1);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(updates, 0);
    fade->PlayForward();
    engine().StepSeconds(0.3);
    EXPECT_EQ(finished, 1) << "the original keeps its own";
    EXPECT_GT(updates, 0);
}

// A style may be given by name or by number: "PingPong" is read as such and 2 becomes Repeatedly.
// Ease stays a number, and curve() turns 4 into InOutSine. No frame is stepped, so IsStartRun has
// no effect and the fields are seen as loaded.
TEST_F(UITweenerTest, TemplatesSetTheTweenFieldsAndInstancesKeepThem) {
    std::string error;
    const auto tree =
        platform::ReadTemplateText(R"({"name": "Spin", "children": [{"name": "Pose"}], "components": [
        {"type": "TweenRotation", "style": "PingPong", "ease": 4, "delay": 0.5, "duration": 2,
         "IsStartRun": true, "isClockwise": true, "to": [0, 0, 359]},
        {"type": "TweenTransform", "style": 2, "from": "Pose", "to": ""}]})",
                                   &error);
    ASSERT_NE(tree, nullptr) << error;
    SceneObject* copy = platform::Instantiate(*tree);
    const auto* spin = copy->GetComponent<TweenRotation>();
    EXPECT_EQ(spin->style, TweenStyle::PingPong);
    EXPECT_EQ(spin->curve(), platform::Ease::InOutSine);
    EXPECT_EQ(spin->delay, 0.5f);
    EXPECT_TRUE(spin->IsStartRun);
    EXPECT_TRUE(spin->isClockwise);
    EXPECT_EQ(spin->to, (Vec3{0, 0, 359}));
    const auto* pose = copy->GetComponent<TweenTransform>();
    EXPECT_EQ(pose->style, TweenStyle::Repeatedly);
    EXPECT_EQ(pose->from.Get(), copy->Find("Pose")) << "references point into the copy";
    EXPECT_EQ(pose->to.Get(), copy);
}

}  // namespace
