/*
 * Opens the tutorial dialogs on a running level and checks when they may be closed, what their
 * buttons do to the shooter and whether the board is released afterwards. Start chooses the level
 * and with it the current tutorial, Show opens the dialog, and Frames lets its pointer or closing
 * animation advance. The state they share is isGuideDialogShow: it is true while a tutorial holds
 * the board and must be false again after each way out tested here. In these dialogs IsClose means
 * that closing is allowed, not that it has happened.
 */
#include <gtest/gtest.h>

#include "board/GlobalData.h"
#include "board/bubble/Bubble.h"
#include "framework/text/LocalizationText.h"
#include "framework/ui/ButtonEx.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "tests/screens/GuideFixture.h"

namespace {

class GuideDialogsTest : public GuideFixture, public ::testing::Test {};

constexpr platform::Vec3 kTarget{1.5f, -2.0f, 0};

TEST_F(GuideDialogsTest, ShootAndSwapTutorialsIgnoreACloseUntilTheirPointerIsInPlace) {
    Start(3);
    auto* shoot = Show<DialogShootGuide>(DialogName::DialogShootGuide, {kTarget});
    ASSERT_NE(shoot, nullptr);
    DialogMgr::Instance().EscapeEvent();
    Press(*shoot, "Btn_Guide");
    EXPECT_TRUE(IsOpen(DialogName::DialogShootGuide)) << "before the first sweep update";
    // The back key and the button above were dropped because no update had run. After the first
    // updates the same back key closes the dialog.
    Frames(2);
    EXPECT_TRUE(shoot->IsClose);
    EXPECT_TRUE(shoot->Btn_Hand->activeSelf());
    DialogMgr::Instance().EscapeEvent();
    EXPECT_FALSE(IsOpen(DialogName::DialogShootGuide));
    EXPECT_FALSE(Guides().isGuideDialogShow) << "the aim line is hidden and the board listens again";
    // Gives the closed dialog time to finish before another level and tutorial are started.
    Frames(30);

    Start(2);
    auto* change = Show<DialogChangeGuide>(DialogName::DialogChangeGuide, {kTarget});
    ASSERT_NE(change, nullptr);
    EXPECT_TRUE(Guides().isGuideDialogShow);
    // Three frames are still within the 0.1 s wait and nine are past it, so the presses here are
    // ignored and those after the next six frames count.
    Frames(3);
    DialogMgr::Instance().EscapeEvent();
    Press(*change, "Btn_Guide");
    EXPECT_TRUE(IsOpen(DialogName::DialogChangeGuide)) << "inside the first 0.1 s";
    EXPECT_FALSE(change->Btn_Hand->activeSelf());
    Frames(6);
    ASSERT_TRUE(change->IsClose);
    EXPECT_TRUE(change->Btn_Hand->activeSelf());
    EXPECT_NEAR(change->Btn_Hand->transform().position().x, kTarget.x, 1e-4f) << "the hand over the shooter";
    ASSERT_TRUE(change->Guide_Mask->gameObject().activeSelf());
    EXPECT_NE(change->Guide_Mask->material, nullptr) << "the hole is cut";
    // Both bubbles are noted before the press, so the swap is proved by identity: the waiting one
    // must become the loaded one and the other way round.
    const Bubble* loaded = GamePlayCtr::Instance().GetLoadBubble();
    const Bubble* waiting = GamePlayCtr::Instance().GetWaitBubble();
    Press(*change, "Btn_Hand");
    EXPECT_FALSE(IsOpen(DialogName::DialogChangeGuide));
    EXPECT_FALSE(Guides().isGuideDialogShow);
    EXPECT_EQ(GamePlayCtr::Instance().GetLoadBubble(), waiting) << "the hand swaps";
    EXPECT_EQ(GamePlayCtr::Instance().GetWaitBubble(), loaded);
}

TEST_F(GuideDialogsTest, TheShootTutorialsHandFiresATutorialShot) {
    Start(3);
    auto* shoot = Show<DialogShootGuide>(DialogName::DialogShootGuide, {platform::Vec3{0, 2, 0}});
    ASSERT_NE(shoot, nullptr);
    Frames(2);
    // Read just before the press, because a tutorial shot is expected to use up one bubble like an
    // ordinary one.
    const int shots = GlobalData::Instance().RemainBubbleShoot();
    Press(*shoot, "Btn_Hand");
    EXPECT_FALSE(IsOpen(DialogName::DialogShootGuide));
    EXPECT_EQ(GlobalData::Instance().RemainBubbleShoot(), shots - 1);
}

TEST_F(GuideDialogsTest, ThePropTutorialSelectsItsBoosterOnceAndOnlyWithAnIdleShooter) {
    Start(4);  // the bomb tutorial
    ASSERT_TRUE(Guides().CurrentGuide);
    int closeActions = 0;
    auto* prop = Show<DialogPropGuide>(DialogName::DialogPropGuide,
                                       {kTarget, -1, std::function<void()>([&] { ++closeActions; })});
    ASSERT_NE(prop, nullptr);
    Frames(7);
    GamePlayCtr& ctr = GamePlayCtr::Instance();
    // A shooter in the middle of a change can't take a booster. The press must leave the dialog
    // open and the board held, so that the player can try again once it is idle.
    ctr.SetCurrentTurretStatus(TurretStatus::Changeing);
    Press(*prop, "Btn_Guide");
    EXPECT_TRUE(IsOpen(DialogName::DialogPropGuide)) << "a busy shooter: only the resume";
    EXPECT_EQ(ctr.GetPropBubble(), nullptr);
    EXPECT_TRUE(Guides().isGuideDialogShow);
    ctr.SetCurrentTurretStatus(TurretStatus::Idle);
    Press(*prop, "Btn_Hand");
    EXPECT_FALSE(IsOpen(DialogName::DialogPropGuide));
    ASSERT_NE(ctr.GetPropBubble(), nullptr);
    EXPECT_EQ(ctr.GetPropBubble()->ID, 1001);
    EXPECT_EQ(closeActions, 1);
    EXPECT_FALSE(Guides().isGuideDialogShow);
    // The dialog has already closed through its hand, so this back key and the frames after it
    // must not run the close action again.
    DialogMgr::Instance().EscapeEvent();
    Frames(30);
    EXPECT_EQ(closeActions, 1) << "selected and closed once";
}

TEST_F(GuideDialogsTest, TheFireTutorialNeverSelectsItsBallAndItsSecondStepOnlyExplains) {
    Start(6);  // the fire tutorial
    ASSERT_TRUE(Guides().CurrentGuide);
    auto* first = Show<DialogPropGuide>(DialogName::DialogPropGuide, {kTarget});
    ASSERT_NE(first, nullptr);
    Press(*first, "Btn_Guide");
    EXPECT_TRUE(IsOpen(DialogName::DialogPropGuide)) << "before the pointer is in place";
    // After this wait the button closes the dialog, but no booster is selected, unlike in the bomb
    // tutorial above.
    Frames(7);
    Press(*first, "Btn_Guide");
    EXPECT_FALSE(IsOpen(DialogName::DialogPropGuide));
    EXPECT_EQ(GamePlayCtr::Instance().GetPropBubble(), nullptr);
    Frames(30);

    // The 1 asks for the explaining step. It has no pointer to wait for, so it can be closed
    // without a frame passing, and its text comes from the tutorial's PropUseDes.
    auto* second = Show<DialogPropGuide>(DialogName::DialogPropGuide, {kTarget, 1});
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->IsClose) << "closable at once";
    EXPECT_TRUE(second->Btn_Ok->activeSelf());
    EXPECT_FALSE(second->trs_Hand->activeSelf());
    EXPECT_EQ(second->Text_Des->Key, Guides().CurrentGuide->PropUseDes);
    Press(*second, "Btn_Ok");
    EXPECT_FALSE(IsOpen(DialogName::DialogPropGuide));
    EXPECT_EQ(GamePlayCtr::Instance().GetPropBubble(), nullptr);
    EXPECT_FALSE(Guides().isGuideDialogShow);
}

TEST_F(GuideDialogsTest, EveryWayOutOfABlockingTutorialGivesTheBoardBack) {
    Start(4);
    Show<DialogPropGuide>(DialogName::DialogPropGuide, {kTarget, -1});
    EXPECT_TRUE(Guides().isGuideDialogShow);
    // No frame has run since opening, yet the back key works at once here, while the shoot and
    // swap tutorials ignore it until their pointer is in place.
    DialogMgr::Instance().EscapeEvent();
    EXPECT_FALSE(IsOpen(DialogName::DialogPropGuide));
    EXPECT_FALSE(Guides().isGuideDialogShow) << "the back key too";
    Frames(30);
}

// The dialog's mask tapped, as a player taps the dark around it.
void TapMask(DialogBase& dialog) {
    MyUtilities::mLastClickTime = 0;
    ASSERT_NE(dialog.Mask(), nullptr);
    dialog.Mask()->GetComponent<ButtonEx>()->onLeftClick(dialog.Mask()->transform());
}

TEST_F(GuideDialogsTest, TheFirstAimingTutorialSweepsAndOnlyItsButtonsBringTheLevelOneHand) {
    for (const bool byButton : {true, false}) {
        // The flag is static, so it is cleared each round; otherwise the mask round would see the
        // value left by the button round.
        GlobalData::isShowGuideHand = false;
        Start(1);
        auto* guide = Show<DialogNewGuide>(DialogName::DialogNewGuide);
        ASSERT_NE(guide, nullptr);
        Frames(5);
        EXPECT_TRUE(Guides().isGuideDialogShow) << "the aim line is drawn by the tutorial";
        if (byButton) {
            Press(*guide, "Btn_Guide");
        } else {
            TapMask(*guide);
        }
        EXPECT_FALSE(IsOpen(DialogName::DialogNewGuide));
        EXPECT_FALSE(Guides().isGuideDialogShow);
        EXPECT_EQ(GlobalData::isShowGuideHand, byButton);
        if (byButton) {
            EXPECT_EQ(GlobalData::LevelTimeNoOperation, 4) << "the idle hand comes up soon";
        }
        Frames(30);
    }
    // Both rounds close the tutorial, yet the total stays at 1.
    EXPECT_EQ(Tracked("tutorial_finish"), 1) << "reported the first time only";
}

TEST_F(GuideDialogsTest, BubbleCardsFinishAMomentAfterClosingOncePerDevice) {
    Start(7);
    ASSERT_TRUE(Guides().IsFirstShow);
    for (int round = 0; round < 2; ++round) {
        auto* card = Show<DialogBubbleGuide>(DialogName::DialogBubbleGuide);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->Text_Bubble_Title->Key, 2205);
        EXPECT_EQ(card->Text_Des->Key, 2305);
        ASSERT_TRUE(card->Img_Rew->sprite());
        EXPECT_EQ(card->Img_Rew->sprite()->name(), "ic_bubble_metal");
        EXPECT_TRUE(Guides().isGuideDialogShow);
        Press(*card, "Btn_Ok");
        // Closing does not resume play at once: the game is still paused right after the press,
        // the board is released one frame later, and the game runs again within the next ten.
        EXPECT_EQ(GamePlayCtr::Instance().CurrentStatus(), GameStatus::gamePaused);
        Frames(1);
        EXPECT_FALSE(Guides().isGuideDialogShow);
        Frames(10);
        EXPECT_EQ(GamePlayCtr::Instance().CurrentStatus(), GameStatus::gameStarted) << "resumed";
        // The total is 1 in both rounds: the first round reports it and the second must add
        // nothing.
        EXPECT_EQ(Tracked("tutorial_finish"), 1) << round;
        Frames(30);
    }
}

TEST_F(GuideDialogsTest, ACardWithoutItsBubbleRowClosesAtOnce) {
    Start(7);
    // Points the tutorial at a type that has no bubble row, to reach the path where the card has
    // nothing to show.
    Guides().CurrentGuide->GuideType = 99;
    // Must exist before the dialog opens, as the message is logged while it sets itself up.
    platform::LogCapture log;
    Show<DialogBubbleGuide>(DialogName::DialogBubbleGuide);
    Frames(1);
    EXPECT_FALSE(IsOpen(DialogName::DialogBubbleGuide));
    EXPECT_TRUE(log.Contains("no bubble row for tutorial type 99"));
    Frames(5);
    EXPECT_FALSE(Guides().isGuideDialogShow);
}

TEST_F(GuideDialogsTest, TheAnimationCardDrawsItsCopyAboveItselfAndWithoutOneShowsItsText) {
    Start(9);
    ASSERT_TRUE(Guides().CurrentGuide);
    ASSERT_EQ(Guides().CurrentGuide->DialogType, "DialogAnimationGuide");
    auto* card = Show<DialogAnimationGuide>(DialogName::DialogAnimationGuide);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->animation);
    EXPECT_EQ(card->animation->parent(), card->DialogGroup.Get());
    const int dialogOrder = card->GetComponent<platform::Canvas>()->sortingOrder();
    EXPECT_GT(dialogOrder, 0);
    const auto renderers = card->animation->GetComponentsInChildren<platform::Renderer>(true);
    // Without this the loop below would pass over an empty list and prove nothing about the
    // drawing order.
    ASSERT_FALSE(renderers.empty());
    for (const platform::Renderer* renderer : renderers) EXPECT_GT(renderer->sortingOrder(), dialogOrder);
    EXPECT_EQ(card->Text_Des->Key, 2308);
    // Keeps a reference of its own, which turns false when the object is destroyed, so the check
    // does not go through the closed card.
    const platform::Ref<platform::SceneObject> copy = card->animation;
    Press(*card, "Btn_Ok");
    Frames(2);
    EXPECT_FALSE(copy) << "the copy goes with the close";
    Frames(30);

    // A name that matches no animation must still give a usable card: no copy is made and the text
    // stays the same.
    Guides().CurrentGuide->Animation = "NoSuchAnimation";
    card = Show<DialogAnimationGuide>(DialogName::DialogAnimationGuide);
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->animation);
    EXPECT_EQ(card->Text_Des->Key, 2308);
}

TEST_F(GuideDialogsTest, TheGoldLevelTutorialSweepsAndReportsNoFinish) {
    Start(1);
    auto* gold = Show<DialogGoldLevelGuide>(DialogName::DialogGoldLevelGuide);
    ASSERT_NE(gold, nullptr);
    Frames(5);
    Press(*gold, "Btn_Close");
    EXPECT_FALSE(IsOpen(DialogName::DialogGoldLevelGuide));
    EXPECT_FALSE(Guides().isGuideDialogShow);
    // Unlike the first aiming tutorial, closing this one by its button leaves the count at 0.
    EXPECT_EQ(Tracked("tutorial_finish"), 0);
}

}  // namespace
