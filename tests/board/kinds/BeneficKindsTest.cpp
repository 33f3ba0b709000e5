/*
 * Checks how bubble kinds with timed or triggered abilities act on other bubbles: colour cycles, a
 * capture, a dye wash, a waiting time and the hand-over to the animation. Most effects are
 * delayed, so a test starts the ability and then steps the engine to just before and just after
 * the moment it is due. GlobalData::useColorList has to be filled before a changer or a machine is
 * made, and board->machine decides which machine is the active one. Some kinds are asked directly
 * whether they match a bubble, which depends on the colour they show at that moment.
 */
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <vector>

#include "KindFixture.h"
#include "board/kinds/BenificChangeColorBubble.h"
#include "board/kinds/BenificDeyBubble.h"
#include "board/kinds/BenificMachineBubble.h"
#include "board/kinds/MachineAnimationComponent.h"
#include "platform/render/SpriteRenderer.h"

namespace {

class BeneficKindsTest : public ::testing::Test, public KindFixture {
  protected:
    static int Shown(const Bubble* changer) { return changer->component->colors[0]; }
    // Casts to a reference, so a bubble of another kind throws here and doesn't yield a null
    // machine.
    static BenificMachineBubble& Machine(Bubble* bubble) {
        return dynamic_cast<BenificMachineBubble&>(*bubble->component);
    }
};

TEST_F(BeneficKindsTest, ChangersCycleThroughTheLevelColoursAndMatchTheColourShown) {
    GlobalData::useColorList = {2, 5};
    Bubble* changer = Make(38);
    Bubble* twin = Make(38);
    EXPECT_EQ(Shown(changer), 2) << "the first colour at once";
    EXPECT_NE(changer->component->_sprite, nullptr);
    EXPECT_TRUE(changer->component->CheckCanEliminated(*ReachedFrom(2)));
    EXPECT_FALSE(changer->component->CheckCanEliminated(*ReachedFrom(5)));
    // It is enough that the shown colour, 2, occurs somewhere in the list; here it comes second.
    EXPECT_TRUE(changer->component->CheckCanEliminatedRainbow({Make(5), Make(2)}));

    std::vector<int> seen{Shown(changer)};
    for (int step = 0; step < 2; ++step) {
        engine.StepSeconds(BenificChangeColorBubble::Interval());
        seen.push_back(Shown(changer));
        EXPECT_EQ(Shown(twin), Shown(changer)) << "built together, in step";
    }
    // With two colours the cycle wraps on the second step: 2, 5 and back to 2.
    EXPECT_EQ(seen, (std::vector<int>{2, 5, 2}));
    // A third step puts both changers on 5, so 2 stops matching while the twin, still in step,
    // matches.
    engine.StepSeconds(BenificChangeColorBubble::Interval());
    EXPECT_FALSE(changer->component->CheckCanEliminated(*ReachedFrom(2)));
    EXPECT_TRUE(changer->component->CheckCanEliminated(*twin))
        << "two changers compare the colours they show";
    EXPECT_FALSE(changer->component->CheckCanEliminatedRainbow({Make(2)}));
}

TEST_F(BeneficKindsTest, AChangerWithoutLevelColoursShowsNothingAndMatchesNothing) {
    Bubble* changer = Make(38);
    engine.StepSeconds(3);
    EXPECT_EQ(Shown(changer), -1);
    EXPECT_EQ(changer->component->_sprite, nullptr);
    // The ghost is made with id -1, the very value the changer shows, so a plain comparison of the
    // two numbers would wrongly match them.
    Bubble* ghost = Make(-1);
    ghost->rootDelay = ghost;
    EXPECT_FALSE(changer->component->CheckCanEliminated(*ghost));
}

// Colours change every 4 s. The capture starts at 3.9 s, so the change due at 4 s is put off by 1
// s to 5 s. The checks fall at 4.2 s (only the other machine has changed), 4.8 s (capture over,
// colour still 2) and 5.1 s (now 5).
TEST_F(BeneficKindsTest, TheMachineDefersAColourChangeThatFallsDueDuringACapture) {
    GlobalData::useColorList = {2, 5};
    Bubble* machine = At(41, 0, 0);
    Bubble* plain = At(41, 1, 0);
    EXPECT_EQ(Machine(machine).captureColorId, 2);
    board->machine = machine;
    EXPECT_TRUE(Machine(machine).IsActivityBubble());
    EXPECT_FALSE(Machine(plain).IsActivityBubble());

    engine.StepSeconds(3.9);
    // Keeps a handle and the generation, because the bubble goes back to its pool and isn't
    // destroyed: the handle stays valid and only the generation tells that it was recycled.
    const platform::Ref<Bubble> captured(Flying(2, 0, 3));
    const unsigned use = captured->Generation();
    Machine(machine).Absorb(captured.Get());
    EXPECT_TRUE(flying.empty());
    EXPECT_TRUE(Machine(machine).machinAnimation->IsPauseChange);
    engine.StepSeconds(0.3);
    EXPECT_EQ(Machine(plain).captureColorId, 5) << "4 s without a capture";
    EXPECT_EQ(Machine(machine).captureColorId, 2) << "due during the capture";

    engine.StepSeconds(0.6);
    EXPECT_EQ(play.interrupted, 1);
    EXPECT_FALSE(Machine(machine).machinAnimation->IsPauseChange);
    EXPECT_NE(captured->Generation(), use) << "the captured bubble went back to the pool";
    EXPECT_EQ(Machine(machine).captureColorId, 2) << "the wait is 1 s, however soon the capture ends";
    engine.StepSeconds(0.3);
    EXPECT_EQ(Machine(machine).captureColorId, 5);
}

TEST_F(BeneficKindsTest, TheCaptureBeamRepeatsItsWavesAlongItsLength) {
    GlobalData::useColorList = {2, 5};
    Bubble* machine = At(41, 0, 0);
    board->machine = machine;
    Bubble* captured = Flying(2, 0, 3);
    const platform::Vec3 from = machine->transform().position(), to = captured->transform().position();
    const float length = std::hypot(to.x - from.x, to.y - from.y);
    MachineAnimationComponent& animation = *Machine(machine).machinAnimation;
    Machine(machine).Absorb(captured);
    ASSERT_TRUE(animation.effectGuangbo);
    ASSERT_TRUE(animation.materialBg1 && animation.materialBg2);
    // The beam has two wave renderers, and both must be scaled; the same one stored twice would
    // hide a wave left unscaled.
    EXPECT_NE(animation.materialBg1.Get(), animation.materialBg2.Get());
    for (const platform::SpriteRenderer* wave : {animation.materialBg1.Get(), animation.materialBg2.Get()}) {
        const platform::Vec2 scale = wave->material().GetTextureScale("_MainTex");
        // Only the direction along the beam repeats. For a gap of 3 units the factor is 0.23 * 3 =
        // 0.69, the same number the beam itself is stretched by.
        EXPECT_NEAR(scale.x, 0.23f * length, 1e-4);
        EXPECT_EQ(scale.y, 1);
    }
    EXPECT_NEAR(animation.effectGuangbo->transform().localScale().x, 0.23f * length, 1e-4)
        << "the waves repeat as often as the beam is stretched";
}

TEST_F(BeneficKindsTest, TheDyeRecoloursItsBubblesAndACoverKeepsItsLayers) {
    Bubble* dye = Make(35);
    // Id 208 gives a bubble of colour 2 with special 8 and two layers; the wash may change the
    // colour alone.
    Bubble* chain = Make(208);
    Bubble* plain = Make(3);
    Bubble* popping = Make(4);
    popping->isKilling = true;
    const BubbleComponent* chainKind = chain->component.get();
    // The dye's colour is the remainder, 35 % 30 = 5.
    BenificDeyCaculateData data{.ColorID = 35 % 30, .deyBubbleLst = {chain, plain, popping}, .trigger = dye};

    dye->component->OnAbility({data});
    engine.StepSeconds(0.2);
    EXPECT_EQ(chain->ID, 2) << "the wash waits 0.3 s";
    // Now 0.5 s after the ability, past the 0.3 s wait.
    engine.StepSeconds(0.3);
    EXPECT_EQ(chain->ID, 5);
    EXPECT_EQ(chain->special, 8);
    EXPECT_EQ(chain->killNum, 2);
    EXPECT_EQ(chain->component.get(), chainKind) << "the kind object stays";
    EXPECT_TRUE(chain->component->CheckCanEliminated(*ReachedFrom(5)));
    EXPECT_EQ(plain->ID, 5);
    // Being killed when the wash arrives, it keeps its colour although it is in the list.
    EXPECT_EQ(popping->ID, 4);
}

TEST_F(BeneficKindsTest, ARecycledDyeWashesNothing) {
    Bubble* dye = Make(31);
    Bubble* plain = Make(3);
    dye->component->OnAbility(
        {BenificDeyCaculateData{.ColorID = 1, .deyBubbleLst = {plain}, .trigger = dye}});
    // Recycled inside the 0.3 s wait; the pending wash must notice this, as the pooled bubble may
    // be serving another use by then.
    dye->Destroy();
    engine.StepSeconds(0.6);
    EXPECT_EQ(plain->ID, 3);
}

TEST_F(BeneficKindsTest, TheFishWaitsPerGridStepForAColourShotOnly) {
    Bubble* fish = Make(37);
    Bubble* root = Make(3);
    root->_positionX = 0;
    root->_positionY = 0;
    Bubble* b = Make(3);
    b->_positionX = 3;
    b->_positionY = -1;
    // The wait depends on the distance from this root at (0, 0) to the bubble at (3, -1), which
    // comes to 2.8 s.
    b->rootDelay = root;
    EXPECT_FLOAT_EQ(fish->component->GetEliminateDelayTime(*b), 2.8f);
    b->IsParticipateWait = false;
    EXPECT_EQ(fish->component->GetEliminateDelayTime(*b), 0);
    // Set back to true so that the zero below can only come from the type of shot.
    b->IsParticipateWait = true;
    play.SetCurrentShootType(ShootType::Boom);
    EXPECT_EQ(fish->component->GetEliminateDelayTime(*b), 0) << "a prop shot";
}

// An argument that is missing, empty or of the wrong type must be ignored without playing
// anything. The two list kinds differ: an empty path doesn't start the fish, yet an empty bubble
// list still plays the mirror.
TEST_F(BeneficKindsTest, AbilitiesReachTheAnimationOnlyWithTheirArgument) {
    struct Case {
        int id;
        std::vector<std::any> param;
        bool plays;
    };
    const std::vector<platform::Vec3> path{{0, 0, 0}, {0, 2, 0}, {-2, 2, 0}};
    const std::vector<Case> cases{
        {37, {path}, true},        {37, {std::vector<platform::Vec3>{}}, false},
        {37, {true}, false},       {39, {true}, true},
        {39, {false}, false},      {40, {std::vector<Bubble*>{}}, true},
        {40, {std::any{}}, false}, {40, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Bubble* bubble = Make(c.id);
        // Done before the ability, so that the call lands in the recorder.
        RecordingAnimation& animation = Record(bubble);
        bubble->component->OnAbility(c.param);
        EXPECT_EQ(animation.abilities.size(), c.plays ? 1u : 0u);
    }
}

}  // namespace
