/*
 * Tests three components that drive a pooled visual effect: one for layers and timed playback, one
 * for flights to a target and one for a scale pulse. The fixture builds an effect with a renderer
 * of its own and a particle system on an inactive child, so that layer changes can be followed on
 * both. Time passes only when a test steps the engine, and callbacks are counted so that a missing
 * or doubled call shows up.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../BoardFixture.h"
#include "board/effects/EffectController.h"
#include "board/effects/EffectRandomMove.h"
#include "board/effects/TweenScaleController.h"
#include "framework/core/PoolMgr.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace {

class EffectWrappersTest : public ::testing::Test, public BoardFixture {
  protected:
    platform::SceneObject* effect = platform::SceneObject::Create("Effect");
    platform::SceneObject* child = effect->CreateChild("Sparks");
    platform::ParticleSystem* sparks = child->AddComponent<platform::ParticleSystem>();
    platform::SpriteRenderer* glow = effect->AddComponent<platform::SpriteRenderer>();

    // The two orders differ so that a layer change must keep their distance of 2. The child starts
    // inactive so that a test can see Play switch it on.
    EffectWrappersTest() {
        sparks->SetSortingOrder(10);
        glow->SetSortingOrder(12);
        child->SetActive(false);
    }
    std::vector<int> Orders() const { return {sparks->sortingOrder(), glow->sortingOrder()}; }
};

TEST_F(EffectWrappersTest, LayersRaiseEveryRenderersOwnOrderAndAPooledEffectGetsItsOwnOrdersBack) {
    EffectController& controller = EffectController::Of(*effect);
    // Gives 10 - 2 = 8 and 12 - 2 = 10.
    controller.SetLayer(-2);
    EXPECT_EQ(Orders(), (std::vector<int>{8, 10})) << "the argument itself, also when negative";
    EXPECT_EQ(controller.Layer, 0) << "the stored layer is at least 0";
    // Adds to the stored layer, which is 0 and not -2, so the orders become 10 + 3 and 12 + 3. The
    // next call brings the layer to 7 and the orders to 17 and 19, always counted from the
    // renderers' own orders.
    controller.AddLayer(3);
    EXPECT_EQ(Orders(), (std::vector<int>{13, 15}));
    controller.AddLayer(4);
    EXPECT_EQ(Orders(), (std::vector<int>{17, 19}));

    // Returning the effect to the pool must undo the layer, or its next user would start from
    // raised orders.
    PoolMgr::Instance().FreeObj("Effect", effect);
    EXPECT_EQ(Orders(), (std::vector<int>{10, 12}));
    EXPECT_EQ(controller.Layer, 0);
}

TEST_F(EffectWrappersTest, PlayStartsTheParticlesAtTheLayerAndCallsBackOnlyAfterAPositiveTime) {
    EffectController& controller = EffectController::Of(*effect);
    controller.Layer = 5;
    int finished = 0;
    controller.Play(0.5f, [&] { ++finished; });
    EXPECT_TRUE(child->activeSelf());
    EXPECT_TRUE(sparks->isPlaying());
    EXPECT_EQ(Orders(), (std::vector<int>{15, 17}));
    // The two steps end at 0.45 s and 0.55 s, one on each side of the 0.5 s wait.
    engine.StepSeconds(0.45);
    EXPECT_EQ(finished, 0);
    engine.StepSeconds(0.1);
    EXPECT_EQ(finished, 1);

    controller.Play(0, [&] { ++finished; });
    controller.Play(-1, [&] { ++finished; });
    engine.StepSeconds(2);
    EXPECT_EQ(finished, 1) << "no time, no callback";
    EXPECT_EQ(controller.mEffectName, "Effect");

    // Runs the delay routine directly, without Play. Adding 10 instead of 1 tells this callback
    // apart from the earlier ones.
    engine.routines().Start(controller, controller.DesDelayTime(0.5f, [&] { finished += 10; }));
    engine.StepSeconds(0.45);
    EXPECT_EQ(finished, 1);
    engine.StepSeconds(0.1);
    EXPECT_EQ(finished, 11) << "the delay routine calls back after its time";
}

TEST_F(EffectWrappersTest, APutAwayEffectStillCallsBackButAReusedOneDropsTheEarlierCallback) {
    int finished = 0;
    EffectController::Of(*effect).Play(0.5f, [&] { ++finished; });
    effect->SetActive(false);
    engine.StepSeconds(1);
    EXPECT_EQ(finished, 1) << "the wait runs on the persistent scheduler";

    EffectController::Of(*effect).Play(0.5f, [&] { finished += 10; });
    engine.StepSeconds(0.2);
    EffectController::Of(*effect).Play(0.5f, [&] { ++finished; });  // the pool handed it on
    // Long enough for both waits to run out. The total is 1 + 1 = 2; had the replaced callback run
    // as well, it would be 12.
    engine.StepSeconds(1);
    EXPECT_EQ(finished, 2);
}

TEST_F(EffectWrappersTest, AFlightWithoutWobbleGoesStraightToItsTargetAndFinishesOnce) {
    platform::SceneObject* target = platform::SceneObject::Create("Target");
    target->transform().SetPosition({3, 0, 0});
    EffectRandomMove& mover = EffectRandomMove::Of(*effect);
    mover.randomMoveCoordinates = EffectRandomMove::RandomMoveCoordinates::None;
    mover.MoveSpeed = 6;
    int arrived = 0;
    mover.Move(target->transform(), [&] { ++arrived; });
    // At 6 units per second an even flight covers 1.5 of the 3 units in this time, so the effect
    // is past 1 but has not arrived.
    engine.StepSeconds(0.25);
    EXPECT_EQ(arrived, 0);
    EXPECT_NEAR(effect->transform().position().y, 0, 1e-5) << "straight along the line";
    EXPECT_GT(effect->transform().position().x, 1);
    // Runs well past the arrival so that a second callback would be counted.
    engine.StepSeconds(1);
    EXPECT_EQ(arrived, 1);
    EXPECT_LE(platform::Vec3::Distance(effect->transform().position(), {3, 0, 0}),
              EffectRandomMove::kArriveDistance);
}

TEST_F(EffectWrappersTest, AWobblingFlightStillArrivesAndAGoneTargetEndsIt) {
    platform::SceneObject* target = platform::SceneObject::Create("Target");
    target->transform().SetPosition({2, 3, 0});
    EffectRandomMove& mover = EffectRandomMove::Of(*effect);
    mover.Acceleration = {{0, 0.5f}, {1, 2}};
    int arrived = 0;
    mover.Move(target->transform(), [&] { ++arrived; });
    engine.StepSeconds(0.2);
    EXPECT_EQ(arrived, 0);
    engine.StepSeconds(2);
    EXPECT_EQ(arrived, 1);
    EXPECT_LE(platform::Vec3::Distance(effect->transform().position(), {2, 3, 0}), 0.5f);

    platform::SceneObject* gone = platform::SceneObject::Create("Gone");
    gone->transform().SetPosition({-4, 3, 0});
    // The new target is about 6 units away and is destroyed before the first frame of the flight.
    // Three frames are too few to get there, so the callback must come from the loss of the
    // target.
    mover.Move(gone->transform(), [&] { ++arrived; });
    platform::Destroy(gone);
    engine.StepFrames(3);
    EXPECT_EQ(arrived, 2) << "a target gone ends the flight, its waiter told";
}

TEST_F(EffectWrappersTest, TheScalePulseStartsFromItsToEndAndTurnsEveryHalfSecond) {
    auto* pulse = effect->AddComponent<TweenScaleController>();
    pulse->from = 0.5f;
    pulse->to = 0.8f;
    pulse->Play(9);
    engine.Step();  // the first frame begins the second half-period
    // The pulse is now on its way down from 0.8 to 0.5. An even change over half a second would
    // stand near 0.74 after 0.1 s, inside the bounds checked below.
    engine.StepSeconds(0.1);
    const float early = effect->transform().localScale().x;
    EXPECT_GT(early, 0.7f);
    EXPECT_LE(early, 0.8f);
    engine.StepSeconds(0.35);
    // Each turn takes a frame of its own, so the pulse lags a frame per half-period.
    EXPECT_NEAR(effect->transform().localScale().x, 0.5f, 0.06f);
    // Another half period brings the scale back up to the other end. The slack of 0.06 covers the
    // frames lost at the turns.
    engine.StepSeconds(0.5);
    EXPECT_NEAR(effect->transform().localScale().x, 0.8f, 0.06f);

    pulse->Stop();
    const float held = effect->transform().localScale().x;
    // Exact equality is right here, because a stopped pulse must not write the scale at all.
    engine.StepSeconds(0.3);
    EXPECT_EQ(effect->transform().localScale().x, held);
}

}  // namespace
