#include <gtest/gtest.h>

#include "../BoardFixture.h"
#include "board/effects/EffectController.h"
#include "board/effects/EffectRandomMove.h"
#include "board/effects/TweenScaleController.h"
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

    EffectWrappersTest() {
        sparks->SetSortingOrder(2);
        glow->SetSortingOrder(5);
        child->SetActive(false);
    }
};

TEST_F(EffectWrappersTest, LayersRaiseEveryRenderersOwnOrderAndPlayStartsTheParticles) {
    EffectController& controller = EffectController::Of(*effect);
    controller.SetLayer(8);
    EXPECT_EQ(sparks->sortingOrder(), 10);
    EXPECT_EQ(glow->sortingOrder(), 13);
    controller.AddLayer(-3);
    EXPECT_EQ(sparks->sortingOrder(), 7);
    controller.SetLayer(-4);
    EXPECT_EQ(sparks->sortingOrder(), 2) << "a negative layer counts as 0";

    int finished = 0;
    controller.Play(0.5f, [&] { ++finished; });
    EXPECT_TRUE(child->activeSelf());
    EXPECT_TRUE(sparks->isPlaying());
    engine.StepSeconds(0.45);
    EXPECT_EQ(finished, 0);
    engine.StepSeconds(0.1);
    EXPECT_EQ(finished, 1);
}

TEST_F(EffectWrappersTest, AnEffectPutAwayBeforeItsTimeIsNotFinishedLater) {
    int finished = 0;
    EffectController::Of(*effect).Play(0.5f, [&] { ++finished; });
    effect->SetActive(false);
    engine.StepSeconds(1);
    EXPECT_EQ(finished, 0);
}

TEST_F(EffectWrappersTest, ARandomMoverHomesOnItsTargetAndFinishesOnce) {
    platform::SceneObject* target = platform::SceneObject::Create("Target");
    target->transform().SetPosition({2, 3, 0});
    int arrived = 0;
    EffectRandomMove::Of(*effect).Move(target->transform(), [&] { ++arrived; });
    engine.StepSeconds(0.3);
    EXPECT_EQ(arrived, 0);
    engine.StepSeconds(1.5);
    EXPECT_EQ(arrived, 1);
    EXPECT_LE(platform::Vec3::Distance(effect->transform().position(), {2, 3, 0}),
              EffectRandomMove::kArriveDistance);

    platform::SceneObject* gone = platform::SceneObject::Create("Gone");
    gone->transform().SetPosition({-4, 3, 0});
    EffectRandomMove::Of(*effect).Move(gone->transform(), [&] { ++arrived; });
    platform::Destroy(gone);
    engine.StepFrames(3);
    EXPECT_EQ(arrived, 2) << "a target gone ends the flight, its waiter told";
}

TEST_F(EffectWrappersTest, TheScalePulseGoesBackAndForthEveryHalfSecond) {
    auto* pulse = effect->AddComponent<TweenScaleController>();
    pulse->from = {1, 1, 1};
    pulse->to = {2, 2, 2};
    pulse->Play(9);
    engine.StepSeconds(0.52);
    EXPECT_NEAR(effect->transform().localScale().x, 2, 0.05);
    engine.StepSeconds(0.5);
    EXPECT_NEAR(effect->transform().localScale().x, 1, 0.05);
}

}  // namespace
