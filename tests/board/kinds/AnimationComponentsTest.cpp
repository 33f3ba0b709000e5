/*
 * Runs the animation objects of many bubble kinds against the engine clock and checks which
 * effects are shown at each moment. A test makes a bubble, starts its animation through an ability
 * or a direct call, steps the clock and reads the effect handles again. A handle such as bodyEff
 * tests false once its effect has been given back, so the handles serve as the visible state of an
 * animation. Steps add up within a test, so an expected time is counted from the moment the
 * animation started, not from the last step. Level colours have to be set before a colour changer
 * or a machine is made, because both take their first colour from that list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "KindFixture.h"
#include "board/BubbleColor.h"
#include "board/BubbleSetting.h"
#include "board/eliminate/EliminateActionManager.h"
#include "board/kinds/AirAnimationComponent.h"
#include "board/kinds/CoverPlaneBubble.h"
#include "board/kinds/MachineAnimationComponent.h"
#include "board/kinds/MirrorAnimationComponent.h"
#include "board/kinds/PlaneAnimationComponent.h"
#include "board/kinds/SimpleAnimationComponents.h"
#include "board/kinds/SpiderAnimationComponent.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace {

class AnimationComponentsTest : public ::testing::Test, public KindFixture {
  protected:
    // The cast is to a reference, so an animation object of another type throws std::bad_cast at
    // once and no null pointer reaches the checks that follow.
    template <class T>
    static T& Animation(Bubble* bubble) {
        return dynamic_cast<T&>(*bubble->animationCom);
    }
    // Looks at direct children only and skips inactive ones, so an effect that was switched off
    // but still hangs on the bubble counts as gone.
    static int ActiveChildrenNamed(const Bubble* bubble, const std::string& name) {
        int count = 0;
        for (const platform::SceneObject* child : bubble->gameObject().children())
            count += child->activeSelf() && child->name() == name ? 1 : 0;
        return count;
    }
};

// typeid of the dereferenced pointer gives the dynamic type, so a kind that fell back to a base
// animation class, or used a class derived from the expected one, fails here.
TEST_F(AnimationComponentsTest, EveryKindMakesItsOwnAnimationObject) {
    GlobalData::useColorList = {1, 2};
    const std::vector<std::pair<int, const std::type_info*>> kinds{
        {2, &typeid(BubbleAnimationComponent)},        {7, &typeid(UniversalAnimationComponent)},
        {1008, &typeid(PropFrozenAnimationComponent)}, {31, &typeid(DeyAnimationComponent)},
        {38, &typeid(ChangeColorAnimationComponent)},  {39, &typeid(FlashAnimationComponent)},
        {37, &typeid(AirAnimationComponent)},          {40, &typeid(MirrorAnimationComponent)},
        {41, &typeid(MachineAnimationComponent)},      {214, &typeid(SpiderAnimationComponent)},
        {312, &typeid(PlaneAnimationComponent)},
    };
    for (const auto& [id, type] : kinds) {
        Bubble* bubble = Make(id);
        ASSERT_NE(bubble->animationCom, nullptr) << id;
        EXPECT_EQ(typeid(*bubble->animationCom), *type) << id;
        EXPECT_EQ(bubble->animationCom->bubble, bubble);
        // Of the ids in the table, 2, 7 and 1008 fall outside these ranges and must have no idle
        // effect directly after being made.
        const bool idle = (id >= 31 && id <= 41) || id == 214 || id == 312;
        EXPECT_EQ(bubble->animationCom->bodyEff != nullptr, idle) << id << ": the idle effect";
    }
}

// If the second call merely overwrote the handle, the first effect would stay active on the bubble
// and the count would be 2.
TEST_F(AnimationComponentsTest, ASecondChargeReplacesTheFirst) {
    Bubble* bubble = Make(2);
    bubble->animationCom->ElectricEffect();
    bubble->animationCom->ElectricEffect();
    EXPECT_EQ(ActiveChildrenNamed(bubble, "EFF_LeiJiQiu_JiZhong"), 1);
    bubble->animationCom->BeforeDestory();
    EXPECT_EQ(ActiveChildrenNamed(bubble, "EFF_LeiJiQiu_JiZhong"), 0);
}

// The bubble being killed gets neither the mask nor the callback, which is why two calls leave the
// shared counter at 1.
TEST_F(AnimationComponentsTest, TheDyeWashesALiveBubbleButNotOneBeingKilled) {
    Bubble* washed = Make(2);
    Bubble* popping = Make(3);
    popping->isKilling = true;
    int recoloured = 0;
    washed->animationCom->DeyEffect([&] { ++recoloured; });
    popping->animationCom->DeyEffect([&] { ++recoloured; });
    EXPECT_TRUE(washed->animationCom->deyMaskEff);
    EXPECT_FALSE(popping->animationCom->deyMaskEff);
    engine.StepSeconds(0.12);
    EXPECT_EQ(recoloured, 1);
    // Brings the clock to 0.44 s after the wash began; the recolouring had already happened within
    // the first 0.12 s, while the mask was still due to finish.
    engine.StepSeconds(0.32);
    EXPECT_FALSE(washed->animationCom->deyMaskEff) << "back in its pool";
}

// Two ways for an ice mask to end: a popped bubble just drops it, while a survivor swaps it for a
// breaking effect that runs out by itself within 0.45 s.
TEST_F(AnimationComponentsTest, IceMasksGoWithThePopAndTheSurvivorsBreakTheirIce) {
    Bubble* popped = Make(2);
    Bubble* survivor = Make(3);
    for (Bubble* b : {popped, survivor}) b->animationCom->IceEffect();
    ASSERT_TRUE(popped->animationCom->iceMaskEff);
    // The mask hangs on the part of the bubble that is showing, not on the bubble's root object.
    EXPECT_EQ(popped->animationCom->iceMaskEff->parent(), popped->ShowingPart());
    // Called on the bubble and not on its animation object, so this also covers the bubble passing
    // the call on.
    popped->BeforeDestory();
    EXPECT_FALSE(popped->animationCom->iceMaskEff);
    survivor->animationCom->IceEndBrokenEffect();
    EXPECT_FALSE(survivor->animationCom->iceMaskEff);
    ASSERT_TRUE(survivor->animationCom->iceBrokenMaskEff);
    EXPECT_FLOAT_EQ(survivor->animationCom->iceBrokenMaskEff->transform().localScale().x, 2.2f);
    engine.StepSeconds(0.45);
    EXPECT_FALSE(survivor->animationCom->iceBrokenMaskEff);
}

TEST_F(AnimationComponentsTest, ADyeShowsTheWaterOfItsColourAndBreaksInIt) {
    Bubble* dye = Make(33);
    auto& animation = Animation<DeyAnimationComponent>(dye);
    ASSERT_TRUE(animation.bodyEff);
    const auto* water = animation.bodyEff->Find("Emty/Shui")->GetComponent<platform::SpriteRenderer>();
    // Id 33 is the dye of colour 3. The sprite list counts from 0, so colour 3 sits at index 2,
    // while GetColor below takes the colour number itself.
    EXPECT_EQ(water->sprite(), BubbleSetting::Ins().DeyBubbleWaterSprites.at(2));
    animation.PlayDestroyAnimation();
    ASSERT_TRUE(animation.deyBrokenEff);
    // The idle effect has to be gone as soon as the breaking one exists, or both would be drawn in
    // the same cell.
    EXPECT_FALSE(animation.bodyEff);
    for (const auto* particles :
         animation.deyBrokenEff->GetComponentsInChildren<platform::ParticleSystem>(true))
        EXPECT_EQ(particles->startColor(), BubbleColor::Ins().GetColor(3));
}

TEST_F(AnimationComponentsTest, TheLightningStrikesInPlaceOfItsIdleAndAPoppedChangerStopsChanging) {
    Bubble* flash = Make(39);
    auto& strike = Animation<FlashAnimationComponent>(flash);
    ASSERT_TRUE(strike.bodyEff);
    flash->component->OnAbility({true});
    EXPECT_FALSE(strike.bodyEff);
    EXPECT_TRUE(strike.flashEffect);
    strike.Destory();
    EXPECT_FALSE(strike.flashEffect);

    // Replaced before the changer is made, so that it starts on 2, the first entry.
    GlobalData::useColorList = {2, 5};
    Bubble* changer = Make(38);
    auto& cycle = Animation<ChangeColorAnimationComponent>(changer);
    EXPECT_TRUE(cycle.lightEffect) << "a flash at every colour";
    EXPECT_TRUE(cycle.cycleTask.IsRunning());
    // The destroy animation must stop the cycle task as well as drop the idle effect; a task left
    // running would go on recolouring a bubble that is already popping.
    cycle.PlayDestroyAnimation();
    EXPECT_FALSE(cycle.cycleTask.IsRunning());
    EXPECT_FALSE(cycle.bodyEff);
    engine.StepSeconds(3);
    EXPECT_EQ(changer->component->colors[0], 2) << "the cycle stopped";
}

// The path is 1.25 up and 2 to the right, 3.25 in all, which takes 0.5 s at 6.5 units a second.
// The checks fall at 0.1 s (0.65 along, still rising), 0.25 s (1.625, past the corner), 0.45 s
// (2.925, so x is about 1.675) and 0.55 s (arrived).
TEST_F(AnimationComponentsTest, AFishSwimsItsPathAtSixAndAHalfUnitsASecond) {
    Bubble* fish = At(37, 0, 0);
    // The generation changes when the bubble is recycled, which the pointer alone can't show.
    const unsigned use = fish->Generation();
    const std::vector<platform::Vec3> path{{0, 0, 0}, {0, 1.25f, 0}, {2, 1.25f, 0}};  // 3.25 long
    fish->component->OnAbility({path});
    auto& animation = Animation<AirAnimationComponent>(fish);
    EXPECT_FALSE(animation.bodyEff) << "the idle effect gives way to the swimming one";
    ASSERT_TRUE(animation.shakeEffect);
    engine.StepSeconds(0.1);
    EXPECT_FLOAT_EQ(animation.shakeEffect->transform().eulerAngles().z, 0) << "up its column";
    engine.StepSeconds(0.15);
    EXPECT_FLOAT_EQ(animation.shakeEffect->transform().eulerAngles().z, -90) << "then to the right";
    engine.StepSeconds(0.2);
    EXPECT_LT(fish->transform().position().x, 1.9f);
    engine.StepSeconds(0.1);
    EXPECT_EQ(fish->transform().position(), path.back());
    EXPECT_FALSE(animation.shakeEffect);
    EXPECT_TRUE(animation.finishWaterEff);
    // The clock is now at 2.6 s; the swim ended at 0.5 s, so recycling was due at 2.5 s.
    engine.StepSeconds(2.05);
    EXPECT_NE(fish->Generation(), use) << "recycled 2 s after the swim";
}

TEST_F(AnimationComponentsTest, TheMachineEyeTurnsRedOnlyWhileACapturableBubbleIsAimed) {
    GlobalData::useColorList = {2, 5};
    Bubble* machine = At(41, 0, 0);
    // Only the machine the board holds as its active one reacts to aiming; the last case clears
    // this field to prove it.
    board->machine = machine;
    auto& animation = Animation<MachineAnimationComponent>(machine);
    ASSERT_TRUE(animation.objEye_White && animation.objEye_Red);
    // Both eyes are checked, since a red eye shown on top of a white one would otherwise pass.
    auto red = [&] { return animation.objEye_Red->activeSelf() && !animation.objEye_White->activeSelf(); };
    // The machine captures the first level colour, 2, and no time is stepped in this test, so its
    // colour never moves on to 5.
    play._loadedBubble = Make(2);

    // The flag is still false here and turns true with the first Idle status, so a new machine
    // can't be taken to have its normal eye set.
    EXPECT_FALSE(animation.IsNormalEye);
    play.SetCurrentShootStatus(ShootStatus::Idle);
    EXPECT_TRUE(animation.IsNormalEye);
    EXPECT_FALSE(red());
    play.SetCurrentShootStatus(ShootStatus::Aiming);
    EXPECT_TRUE(red());
    EXPECT_EQ(animation.mAnimator->GetInteger("StaticInt"), 1);
    play.SetCurrentShootStatus(ShootStatus::Flying);
    EXPECT_FALSE(red());
    EXPECT_EQ(animation.mAnimator->GetInteger("StaticInt"), -1);

    play._loadedBubble = Make(5);
    play.SetCurrentShootStatus(ShootStatus::Aiming);
    EXPECT_FALSE(red()) << "not the colour it captures";
    board->machine = nullptr;
    play._loadedBubble = Make(2);
    // The status is still Aiming from the case before, so it passes through Idle to make the next
    // Aiming a real change.
    play.SetCurrentShootStatus(ShootStatus::Idle);
    play.SetCurrentShootStatus(ShootStatus::Aiming);
    EXPECT_FALSE(red()) << "not the active machine";
}

// The mirror's rays need two things, the ability and an idle turret. Time alone doesn't release
// them, and a later return to Idle must not fire them again.
TEST_F(AnimationComponentsTest, AMirrorWithoutAWaitingBubbleTurnsOnlyTheLoadedOneUniversal) {
    Bubble* mirror = At(40, 0, 0);
    Bubble* loaded = At(3, 0, -4);
    play._loadedBubble = loaded;
    mirror->component->OnAbility({IGamePlayCtr::BubbleList{loaded}});
    EXPECT_TRUE(Animation<MirrorAnimationComponent>(mirror).desEff);
    engine.StepSeconds(0.5);
    EXPECT_TRUE(play.universalised.empty()) << "the rays wait for the idle shooter";
    play.SetCurrentTurretStatus(TurretStatus::Idle);
    engine.StepSeconds(0.5);
    EXPECT_EQ(play.universalised, IGamePlayCtr::BubbleList{loaded});
    // Takes the turret through a second filling; a status listener still attached after the first
    // volley would add the loaded bubble again and make the size 2.
    play.SetCurrentTurretStatus(TurretStatus::Filling);
    play.SetCurrentTurretStatus(TurretStatus::Idle);
    engine.StepSeconds(0.5);
    EXPECT_EQ(play.universalised.size(), 1u) << "one volley";
}

TEST_F(AnimationComponentsTest, APlanePossessesItsMainTargetAndStrikesOnlyTargetsStillThere) {
    EliminateActionManager& actions = EliminateActionManager::Instance();
    // Comes before the ability, because the plane enters its strikes in this manager.
    actions.StartEliminate(nullptr);
    Bubble* plane = At(312, 0, 0);
    ASSERT_EQ(plane->special, 12);
    EXPECT_FLOAT_EQ(plane->component->GetEliminateDelayTime(*plane), 3);
    Bubble* main = At(2, 1, 1);
    Bubble* struck = At(4, -1, 1);
    struck->rootDelay = plane;
    Bubble* popping = At(5, 1, -1);
    popping->rootDelay = plane;
    popping->isKilling = true;
    const std::vector<Bubble*> targets{struck, popping};
    // The explicit std::any keeps the main target and the list together as one argument; a bare
    // nested list could be taken for the parameter list itself.
    plane->component->OnAbility({std::any(BubbleComponent::Params{main, targets})});
    // The temporary list keeps both targets, but only the one not being killed becomes a strike,
    // so the two sizes differ: 2 against 1.
    EXPECT_EQ(actions.planeTempList, targets);
    const auto* strikes = actions.GetEliminateList(EliminateType::Plane);
    ASSERT_NE(strikes, nullptr);
    EXPECT_EQ(strikes->size(), 1u) << "no strike on a target already popping";
    engine.StepSeconds(1.5);
    EXPECT_TRUE(main->IsPlaneBubble());
    // Possession keeps the colour, ID 2, and replaces the kind object, which is why the class is
    // checked separately.
    EXPECT_EQ(main->ID, 2);
    EXPECT_EQ(main->component->Class(), BubbleKindClass::CoverPlaneBubble);
    EXPECT_FALSE(Animation<PlaneAnimationComponent>(plane).planeEffect) << "the plane is back in its pool";
}

TEST_F(AnimationComponentsTest, ASpiderStayingInItsCellShowsNoThreadAndAMovingOneClimbs) {
    // The arguments travel as std::any, which is read back by exact type. The null therefore has
    // to be cast to Bubble* and the lambda wrapped in std::function, or they would be stored as
    // nullptr_t and as a closure type.
    auto climb = [&](Bubble* spider, platform::Vec2 cell, bool& done) {
        spider->component->OnDropAbility({static_cast<Bubble*>(nullptr), cell, platform::Vec2{},
                                          std::function<void()>([&done] { done = true; })});
    };
    // The start position is computed from cell (3, -2), so a climb to that same cell is one
    // without movement.
    const platform::Vec3 home = GlobalData::GetMapLocalPosition(3, -2);
    Bubble* stays = At(214, home.x, home.y);
    auto& still = Animation<SpiderAnimationComponent>(stays);
    bool stayed = false;
    climb(stays, {3, -2}, stayed);
    ASSERT_TRUE(still.spinEff);
    EXPECT_FALSE(still.spinEff->Find("Line")->activeSelf());
    EXPECT_FALSE(still.webEff);
    EXPECT_TRUE(still.mAnimator->IsInState(SpiderAnimationComponent::EFF_ZhiZhu_Idle));
    engine.StepSeconds(0.7);
    // The done callback must also run for a spider that stays, or whoever waits for the drop would
    // never go on.
    EXPECT_TRUE(stayed);

    Bubble* moves = At(214, home.x, home.y);
    auto& moving = Animation<SpiderAnimationComponent>(moves);
    bool moved = false;
    climb(moves, {4, -3}, moved);
    EXPECT_TRUE(moving.spinEff->Find("Line")->activeSelf());
    EXPECT_TRUE(moving.webEff);
    EXPECT_TRUE(moving.mAnimator->IsInState(SpiderAnimationComponent::EFF_ZhiZhu_YiDong));
    engine.StepSeconds(0.7);
    EXPECT_TRUE(moved);
    EXPECT_EQ(moves->transform().position(), GlobalData::GetMapLocalPosition(4, -3));
    // The final parent is checked along with the position, since a spider at the right place under
    // another object wouldn't follow the board.
    EXPECT_EQ(moves->gameObject().parent(), &board->gameObject()) << "back on the board";
    EXPECT_FALSE(moving.spinEff);
}

}  // namespace
