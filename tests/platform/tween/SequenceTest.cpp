/*
 * Builds sequences of tweens, intervals and callbacks and steps the engine to see what each has
 * done by a given frame. Linear makes a member that drives one of the fixture's floats, and Mark
 * records when a callback ran. Between them the tests cover placement on the timeline, both kinds
 * of loop, the end of a sequence by destruction or Kill, and its hold over its members.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/loop/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Sequence.h"

using namespace platform;

namespace {

class SequenceTest : public ::testing::Test {
  protected:
    // Eight steps make a second and 0.125 is exact in binary, so values and times can be compared
    // for equality.
    Engine engine{EngineOptions{.fixedDelta = 0.125, .dataDir = {}}};
    SceneObject* owner = SceneObject::Create("owner");
    SceneObject* object = SceneObject::Create("target");
    float a = 0, b = 0;
    std::vector<std::string> events;

    // The getter hands over the value as it is when the tween reads it, so a member can start from
    // where an earlier one left the variable.
    Tween Linear(float& v, float end, float duration) {
        return Tween::To<float>(
                   *object, [&v] { return v; }, [&v](float x) { v = x; }, end, duration)
            .SetEase(Ease::Linear);
    }
    // Records `what` with the time it happened at.
    std::function<void()> Mark(std::string what) {
        return [this, what] { events.push_back(what + "@" + std::to_string(engine.time().time())); };
    }
};

TEST_F(SequenceTest, MembersRunAtTheirPlacesOnTheTimeline) {
    Sequence s = Sequence::Create(*owner);
    // The first tween takes 0 to 0.5 with b joined at its start. The interval lasts until 0.75,
    // where the callback stands, and the last tween ends at 1. The inserted tween has no duration
    // and completes at 0.125 without making the sequence longer.
    s.Append(Linear(a, 1, 0.5f).OnComplete(Mark("a")))
        .Join(Linear(b, 2, 0.25f).OnComplete(Mark("b")))
        .AppendInterval(0.25f)
        .AppendCallback(Mark("callback"))
        .Append(Linear(a, 0, 0.25f))
        .Insert(0.125f, Tween::To<float>(
                            *object, [] { return 0.0f; }, [](float) {}, 1, 0)
                            .OnComplete(Mark("zero")))
        .OnComplete(Mark("done"));
    EXPECT_EQ(s.Duration(), 1.0f);
    engine.StepFrames(2);
    EXPECT_EQ(a, 0.5f);
    EXPECT_EQ(b, 2);
    engine.StepFrames(4);
    EXPECT_EQ(a, 1) << "the interval holds the value";
    engine.Step();
    EXPECT_EQ(a, 0.5f) << "the last member starts from where the first left off";
    // One step would reach the end; the other two show that nothing runs or is reported again.
    engine.StepFrames(3);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"zero@0.125000", "b@0.250000", "a@0.500000",
                                                "callback@0.750000", "done@1.000000"}));
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(SequenceTest, AnEmptySequenceCompletesOnItsFirstUpdate) {
    bool done = false;
    Sequence::Create(*owner).OnComplete([&] { done = true; });
    EXPECT_FALSE(done);
    engine.Step();
    EXPECT_TRUE(done);
}

TEST_F(SequenceTest, EndlessRestartRewindsTheMembersAndRepeatsTheCallbacks) {
    int ticks = 0;
    Sequence s = Sequence::Create(*owner);
    // A pass takes four steps. The second tween starts from the 1 left by the first, giving 2 and
    // 3, and the fifth step is back at 0.5 because the restart put a back to 0. The callback runs
    // on steps 1 and 5.
    s.AppendCallback([&] { ++ticks; }).Append(Linear(a, 1, 0.25f)).Append(Linear(a, 3, 0.25f)).SetLoops(-1);
    std::vector<float> values;
    for (int i = 0; i < 6; ++i) {
        engine.Step();
        values.push_back(a);
    }
    EXPECT_EQ(values, (std::vector<float>{0.5f, 1, 2, 3, 0.5f, 1}));
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(s.IsPlaying());
}

TEST_F(SequenceTest, YoyoPlaysTheTimelineBackwardsWithoutItsCallbacks) {
    int ticks = 0;
    Sequence::Create(*owner)
        .Append(Linear(a, 1, 0.25f))
        .AppendCallback([&] { ++ticks; })
        .Append(Linear(b, 1, 0.25f))
        .SetLoops(2, LoopType::Yoyo);
    engine.StepFrames(4);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    // Going backwards, the last member is undone first, so b returns to 0 while a still holds 1.
    engine.StepFrames(2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    engine.StepFrames(2);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(ticks, 1);
}

TEST_F(SequenceTest, DiesWithItsOwnerOrWithTheTargetOfAMember) {
    // Each round makes its own pair of objects, since one of them is destroyed, and either loss
    // must end the sequence.
    for (const bool ownerGoes : {true, false}) {
        SCOPED_TRACE(ownerGoes);
        SceneObject* seqOwner = SceneObject::Create("o");
        SceneObject* target = SceneObject::Create("t");
        int calls = 0;
        Sequence s = Sequence::Create(*seqOwner);
        s.Append(Tween::To<float>(
                     *target, [] { return 0.0f; }, [&](float) { ++calls; }, 1, 1))
            .AppendCallback([&] { ++calls; })
            .OnComplete([&] { ++calls; });
        engine.Step();
        const int before = calls;
        Destroy(ownerGoes ? seqOwner : target);
        // Twenty steps are 2.5 seconds, well past the tween's one second, so a surviving sequence
        // would have called its setter, callback and completion.
        engine.StepFrames(20);
        EXPECT_EQ(calls, before);
        EXPECT_FALSE(s.IsPlaying());
    }
}

TEST_F(SequenceTest, KillWithCompleteRunsEveryMemberToItsEnd) {
    int ticks = 0;
    Sequence s = Sequence::Create(*owner);
    s.Append(Linear(a, 1, 1)).AppendCallback([&] { ++ticks; }).Append(Linear(b, 5, 1));
    engine.Step();
    // Only 0.125 of the 2 seconds have passed, so the second tween has not begun, yet it too
    // reaches its end value and the callback between them runs.
    s.Kill(true);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 5);
    EXPECT_EQ(ticks, 1);
}

TEST_F(SequenceTest, MembersBelongToTheSequence) {
    LogCapture log;
    Tween member = Linear(a, 1, 1);
    Sequence s = Sequence::Create(*owner);
    s.Append(member);
    // The member already belongs to the first sequence, so this Append is refused with a log line.
    Sequence::Create(*owner).Append(member);
    EXPECT_TRUE(log.Contains("joins one sequence"));
    member.Kill();
    EXPECT_TRUE(log.Contains("goes with its sequence"));
    // Four steps are half of the member's one second; had its own kill worked, a would still be 0.
    engine.StepFrames(4);
    EXPECT_EQ(a, 0.5f) << "the member's own kill is refused and the sequence runs it";
    // The sequence has been stepped by now, and its timeline takes no more members once it is
    // running.
    s.Append(Linear(b, 1, 1));
    EXPECT_TRUE(log.Contains("already started"));
}

}  // namespace
