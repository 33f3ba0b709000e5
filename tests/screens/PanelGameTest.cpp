/*
 * Checks how the in-level panel reacts to score changes, dispatched messages, button clicks and
 * scripted pointer input. A test opens a level, causes one event, steps the engine by frames or
 * seconds and reads the panel's public elements, so many checks depend on when an animation starts
 * and ends. Score targets, the success and skip flags and the board source are global state shared
 * with the game code. Tests that change the success, skip or restart flag set it back before they
 * end.
 */
#include "screens/PanelGame.h"

#include <gtest/gtest.h>

#include <functional>

#include "board/BoardSource.h"
#include "board/GlobalData.h"
#include "board/bubble/Bubble.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "platform/render/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "play/GameSceneController.h"
#include "screens/GuideManager.h"
#include "tests/screens/PanelGameFixture.h"

namespace {

// Carries nothing; it only gives the dispatcher a sender address.
struct Sender : IMsgSender {};

// The sender lives only for this call. Tests read the panel right after it, so they rely on
// handlers running before `SendMsg` returns.
void Send(std::string_view name, const VoidDelegate::Params& args) {
    Sender sender;
    MsgDispatcher::SendMsg(&sender, name, args);
}

TEST(PanelGameLayout, TheAimingAreaAndTheLauncherFollowTheCanvasAndTheBanner) {
    struct Case {
        float canvasHeight;
        float top;
    };
    // The expected values fit half the canvas height minus 562, but no less than 121: 1500 gives
    // 750 - 562 = 188, and 1367 gives 683.5 - 562 = 121.5. At 1366 both rules meet at 121, so that
    // row and the next pin the turning point.
    for (const Case c :
         {Case{1280, 121}, Case{1366, 121}, Case{1367, 121.5f}, Case{1500, 188}, Case{1750, 313}})
        EXPECT_FLOAT_EQ(PanelGame::TouchTopInset(c.canvasHeight), c.top) << c.canvasHeight;
    // The banner height acts as a step at 72, not as a slope: just below it nothing moves, and
    // from 72 on the bottom inset and the launcher both rise by 40.
    EXPECT_FLOAT_EQ(PanelGame::TouchBottomInset(71.9f), 380);
    EXPECT_FLOAT_EQ(PanelGame::TouchBottomInset(72), 420);
    EXPECT_FLOAT_EQ(PanelGame::FortPosition(71.9f).y, 270);
    EXPECT_FLOAT_EQ(PanelGame::FortPosition(72).y, 310);
}

// GoogleTest builds a new object for each test, so each one gets its own engine, scene and panel.
class PanelGameTest : public PanelGameFixture, public ::testing::Test {};

TEST_F(PanelGameTest, ShownItSizesItsAreasAndHandsThemToTheLevel) {
    for (const float banner : {0.f, 72.f}) {
        PanelGame::Services services;
        // Set before `Open`, because the areas are sized while the panel is being shown. The
        // banner is captured by value, so the callback does not depend on the loop variable.
        services.BannerHeight = [banner] { return banner; };
        PanelGame::SetServices(services);
        Open();
        ASSERT_NE(panel, nullptr);
        auto* touch = panel->Touch->gameObject().GetComponent<platform::RectTransform>();
        const float bottom = banner < 72 ? 380 : 420;
        // The upper offset is negative because it measures inward from the top edge, while the
        // lower one is positive from the bottom edge.
        EXPECT_FLOAT_EQ(touch->offsetMax().y, -121);
        EXPECT_FLOAT_EQ(touch->offsetMin().y, bottom);
        EXPECT_FLOAT_EQ(panel->Touch->size().x, 720);
        // On the 1280 high canvas this leaves 779 without a banner and 739 with one of 72.
        EXPECT_FLOAT_EQ(panel->Touch->size().y, 1280 - 121 - bottom);
        EXPECT_FLOAT_EQ(panel->trs_Fort->GetComponent<platform::RectTransform>()->anchoredPosition().y,
                        banner < 72 ? 270 : 310);
        const GamePlayCtr& ctr = GamePlayCtr::Instance();
        EXPECT_EQ(ctr.TouchableArea(), panel->Touch.Get());
        EXPECT_EQ(ctr.SwapBubbleArea(), panel->Shoot.Get());
        EXPECT_FLOAT_EQ(ctr.GetLoadPosition().y, panel->LoadPos->transform().position().y);
        EXPECT_EQ(ctr.CurrentStatus(), GameStatus::Loading);
        // Switching to an empty name takes the panel down, and the frame after it lets that
        // finish, so the second pass sizes a newly opened panel.
        PanelMgr::Instance().SwitchingPanel("", {});
        engine.Step();
    }
}

TEST_F(PanelGameTest, TheLowShotsPulseComesOnAtFiveAndGoesAtZeroOrSixAndMore) {
    Open();
    platform::Animator* pulse = panel->TextRemainPulse.Get();
    ASSERT_NE(pulse, nullptr);
    struct Step {
        int shots;
        bool pulsing;
    };
    // Starts from a known off state, so the first row shows that six shots do not switch it on.
    pulse->SetEnabled(false);
    // The order matters, since each row starts from the state the one before left. Four and one
    // only keep a running pulse going; the last row drops from seven to three without passing
    // five, and the pulse stays off.
    for (const Step s : {Step{6, false}, Step{5, true}, Step{4, true}, Step{1, true}, Step{0, false},
                         Step{5, true}, Step{7, false}, Step{3, false}}) {
        // Red has a green part of 0, so a green part of 1 afterwards proves that the handler put
        // the colour back. That is expected at zero and above five, but not for the last row's
        // three.
        panel->TextRemain->SetColor({1, 0, 0, 1});
        Send(MsgName::REFRESHUD, {s.shots});
        EXPECT_EQ(panel->TextRemain->text(), std::to_string(s.shots));
        EXPECT_EQ(pulse->enabled(), s.pulsing) << s.shots;
        if (!s.pulsing && (s.shots == 0 || s.shots > 5)) {
            EXPECT_EQ(panel->TextRemain->color().g, 1) << s.shots;
        }
    }
    Send(MsgName::REFRESHUD, {5});
    // The pulse is on from the five just sent. Zero would normally stop it, so finding it still on
    // shows that the success flag blocks the change.
    GlobalData::isSuccess = true;
    Send(MsgName::REFRESHUD, {0});
    EXPECT_TRUE(pulse->enabled()) << "after a win the pulse no longer changes";
    GlobalData::isSuccess = false;
}

// A counter shows its whole value, or an abbreviation that fits its box, never its first digits.
TEST_F(PanelGameTest, CountersShowTheWholeValueOrAnAbbreviationThatFits) {
    // 100001 is shown as 100K: the single unit over a hundred thousand is dropped, not rounded up.
    Open(100001);
    EXPECT_EQ(panel->txt_Level->text(), "100K");
    const struct {
        // The last case is the largest 32-bit signed value, the longest count the message can
        // carry as an int.
        int shots;
        const char* shown;
    } cases[] = {{38, "38"}, {999, "999"}, {2147483647, "2B"}};
    for (const auto& c : cases) {
        Send(MsgName::REFRESHUD, {c.shots});
        EXPECT_EQ(panel->TextRemain->text(), c.shown) << c.shots;
        // The text's natural width is compared with its box, so a correct string that would be cut
        // off on screen still fails.
        EXPECT_LE(panel->TextRemain->preferredWidth(), panel->TextRemain->rectTransform()->size().x)
            << c.shots;
    }
}

TEST_F(PanelGameTest, OneScoreUpdatePastEveryTargetFliesThreeStarsOnce) {
    Open();
    GlobalData::StarTargets = {100, 200, 300};
    GlobalData::maxiNum = 400;
    // 350 lies past 100, 200 and 300 at once, so a single update has to raise the level from 0 to
    // 3 and start three stars. With true the value replaces the score; with false, as below, it is
    // added.
    GlobalData::SetScore(350, true);
    EXPECT_EQ(panel->scoreLevel, 3);
    EXPECT_EQ(panel->stars.size(), 3u);
    GlobalData::SetScore(50, false);
    EXPECT_EQ(panel->stars.size(), 3u) << "a later update starts no star again";
    // Grown to full size the flying stars stand clear of the score they count for.
    engine.StepSeconds(0.85);
    // Corners 0 and 2 are opposite ones, the minimum and the maximum of the rectangle, which is
    // enough to compare two upright boxes.
    const auto corners = [](const platform::SceneObject& object) {
        return object.GetComponent<platform::RectTransform>()->GetWorldCorners();
    };
    const auto score = corners(panel->TextScore->gameObject());
    for (const auto& star : panel->stars) {
        ASSERT_TRUE(star);
        const auto flying = corners(*star);
        // Two boxes are apart when one ends before the other begins on either axis; touching edges
        // still count as apart.
        const bool apart = flying[2].x <= score[0].x || score[2].x <= flying[0].x ||
                           flying[2].y <= score[0].y || score[2].y <= flying[0].y;
        EXPECT_TRUE(apart);
    }
    // 350 plus the added 50 gives 400, which equals `maxiNum`, so the bar is exactly full.
    EXPECT_EQ(panel->TextScore->text(), "400");
    EXPECT_FLOAT_EQ(panel->Slider_v->fillAmount(), 1);
    EXPECT_FALSE(panel->StarTarget1->isOn()) << "still flying";
    // 2.35 s after the stars started they have landed: the flying objects are gone and the
    // toggles, still off at 0.85 s, are on.
    engine.StepSeconds(1.5);
    EXPECT_TRUE(panel->stars.empty());
    for (platform::Toggle* star :
         {panel->StarTarget1.Get(), panel->StarTarget2.Get(), panel->StarTarget3.Get()})
        EXPECT_TRUE(star->isOn());
    EXPECT_TRUE(panel->EFF_Battle_star_position3->activeSelf());
    engine.StepSeconds(1);
    EXPECT_EQ(panel->EFF_Battle_star_position1->GetComponent<platform::CanvasGroup>()->alpha(), 0)
        << "the glow fades: no ring is left round a star";
}

TEST_F(PanelGameTest, AScoreOfZeroReplacedMidLevelResetsTheBarTheStarsAndTheTutorialFlags) {
    Open();
    GlobalData::StarTargets = {100, 200, 300};
    GlobalData::maxiNum = 400;
    // 150 passes only the first target, and the three seconds let that star land before the reset
    // is tested.
    GlobalData::SetScore(150, true);
    engine.StepSeconds(3);
    ASSERT_TRUE(panel->StarTarget1->isOn());
    // All flags are raised by hand, so finding them down later can only come from the reset.
    panel->IsGuidShow = panel->IsPropCancel = panel->IsMaxLightProp = panel->IsMaxRainbowProp = true;
    GuideManager::Instance().isGuideTipShow = true;

    GlobalData::SetScore(0, true);
    EXPECT_FALSE(panel->StarTarget1->isOn());
    EXPECT_FALSE(panel->EFF_Battle_star_position1->activeSelf());
    EXPECT_FLOAT_EQ(panel->Slider_v->fillAmount(), 0);
    EXPECT_EQ(panel->TextScore->text(), "0");
    EXPECT_EQ(panel->scoreLevel, 0);
    EXPECT_FALSE(panel->IsGuidShow || panel->IsPropCancel || panel->IsMaxLightProp ||
                 panel->IsMaxRainbowProp);
    EXPECT_FALSE(GuideManager::Instance().isGuideTipShow) << "the tutorial is checked again";
    // A second star flight is possible only because the level went back to 0; otherwise the first
    // target would count as already reached.
    GlobalData::SetScore(150, true);
    EXPECT_EQ(panel->stars.size(), 1u) << "the first star can fly again";
}

TEST_F(PanelGameTest, InAGoldLevelTheScoreBarStaysAndClosingTheWinDialogDropsFlyingStars) {
    bool gold = true;
    BoardSource source = BoardSource::Current();
    // Only this one callback of the current source is replaced. It reads the local by reference,
    // so changing `gold` later switches the kind of level without opening it again.
    source.IsChallengedGoldLevel = [&gold] { return gold; };
    BoardSource::Set(source);
    Open();
    GlobalData::StarTargets = {100, 200, 300};
    GlobalData::maxiNum = 400;
    GlobalData::SetScore(350, true);
    EXPECT_EQ(panel->scoreLevel, 0);
    EXPECT_EQ(panel->TextScore->text(), "0");

    gold = false;
    // The same panel now follows the score. The first star lands within the three seconds, so the
    // jump to 350 starts just the second and third, which makes two in flight.
    GlobalData::SetScore(150, true);
    engine.StepSeconds(3);
    GlobalData::SetScore(350, true);
    ASSERT_EQ(panel->stars.size(), 2u);
    Send(MsgName::CLEAR_STAR_ANI, {});
    EXPECT_TRUE(panel->stars.empty());
    // Longer than a star needs to land, so the second toggle being off means its star was dropped
    // and not merely late.
    engine.StepSeconds(3);
    EXPECT_TRUE(panel->StarTarget1->isOn()) << "a star already on stays on";
    EXPECT_FALSE(panel->StarTarget2->isOn());
    // Needed before the test returns, since the installed callback refers to the local `gold`.
    BoardSource::Set({});
}

TEST_F(PanelGameTest, ButtonsActByTheLevelsStatusSkipAlways) {
    RecordDialogs({DialogName::DialogConfirm});
    Open();
    GamePlayCtr& ctr = GamePlayCtr::Instance();
    ctr.SetCurrentStatus(GameStatus::gameStarted);
    struct Case {
        ShootStatus shoot;
        GameStatus status;
        bool restarting;
        bool homeActs;
    };
    // Home opens the dialog only when the level is started, no restart is running and the launcher
    // is idle or aiming. Each refused row breaks exactly one of these conditions.
    for (const Case c : {Case{ShootStatus::Idle, GameStatus::gameStarted, false, true},
                         Case{ShootStatus::Aiming, GameStatus::gameStarted, false, true},
                         Case{ShootStatus::Flying, GameStatus::gameStarted, false, false},
                         Case{ShootStatus::ShootCompute, GameStatus::gameStarted, false, false},
                         Case{ShootStatus::Idle, GameStatus::gameEnded, false, false},
                         Case{ShootStatus::Idle, GameStatus::gameStarted, true, false}}) {
        ctr.SetCurrentShootStatus(c.shoot);
        ctr.SetCurrentStatus(c.status);
        ctr.SetRestarIng(c.restarting);
        Click("Btn_Home");
        EXPECT_EQ(Dialog(DialogName::DialogConfirm) != nullptr, c.homeActs) << static_cast<int>(c.shoot);
        // Removed so that the next row's lookup cannot find the dialog this one opened.
        DialogMgr::Instance().DestroyDialog("DialogConfirm");

        // Both are set back for each row, so Skip is shown to work afresh even in the states where
        // Home is refused.
        GlobalData::isSkip = false;
        panel->SkipBG->SetActive(true);
        Click("Btn_Skip");
        EXPECT_TRUE(GlobalData::isSkip);
        EXPECT_FALSE(panel->SkipBG->activeSelf());
    }
    ctr.SetRestarIng(false);
    GlobalData::isSkip = false;
}

TEST_F(PanelGameTest, TheGoHomeConfirmationAsksWithItsTextAndItsCancelResumesTheLevel) {
    RecordDialogs({DialogName::DialogConfirm});
    Open();
    PlayUntilReady();
    GamePlayCtr& ctr = GamePlayCtr::Instance();
    Click("Btn_Home");
    RecordedDialog* confirm = Dialog(DialogName::DialogConfirm);
    ASSERT_NE(confirm, nullptr);
    ASSERT_EQ(confirm->received.size(), 4u);
    // Argument 0 is the text's number, held as an int; 2 and 3 hold the cancel and close actions.
    // The casts need exactly these stored types and throw on others.
    EXPECT_EQ(std::any_cast<int>(confirm->received[0]), 1073);
    EXPECT_FALSE(panel->GameSettingGroup->activeSelf());
    for (const size_t resume : {2u, 3u}) {
        // Paused anew in each pass, because the action of the first pass has already resumed the
        // level.
        GameSceneController::Instance().PauseGame();
        ASSERT_EQ(ctr.CurrentStatus(), GameStatus::gamePaused);
        std::any_cast<std::function<void()>>(confirm->received[resume])();
        engine.StepSeconds(0.2);
        EXPECT_EQ(ctr.CurrentStatus(), GameStatus::gameStarted) << "cancel and close resume";
    }
}

TEST_F(PanelGameTest, AnEndEffectWithoutArgumentsShowsNothingAndOneWithThemRunsItsActionLater) {
    Open();
    // Without arguments there is neither a result nor an action to read, so the effect's root must
    // stay hidden.
    Send(MsgName::MSG_JS_EFFECT, {});
    EXPECT_FALSE(panel->trs_jiesuan_eff->activeSelf());
    int ran = 0;
    // False selects the losing effect; the function is the action to run when the effect ends.
    Send(MsgName::MSG_JS_EFFECT, {false, std::function<void()>([&ran] { ++ran; })});
    EXPECT_TRUE(panel->EFF_JieSuan_Lose->activeSelf());
    EXPECT_FALSE(panel->EFF_JieSuan_Win->activeSelf());
    // The two steps bracket the delay: nothing has run at 2.4 s, and by 2.6 s the action has run
    // once and the effect is hidden.
    engine.StepSeconds(2.4);
    EXPECT_EQ(ran, 0);
    engine.StepSeconds(0.2);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(panel->trs_jiesuan_eff->activeSelf());
}

TEST_F(PanelGameTest, TheShotsLeftBannerIsWhiteAtTenAndGoldAtFive) {
    Open();
    Send(MsgName::MSG_SHOW_STEP_REMAINING, {10});
    EXPECT_TRUE(panel->trs_remainingSteps->activeSelf());
    // Blue tells the two colours apart: it is 1 in white, but 12 / 255, about 0.047, in the gold.
    EXPECT_EQ(panel->txt_RemainingSteps->color().b, 1);
    Send(MsgName::MSG_SHOW_STEP_REMAINING, {5});
    EXPECT_NEAR(panel->txt_RemainingSteps->color().b, 0x0C / 255.f, 1e-3);
    engine.StepSeconds(3.1);
    EXPECT_FALSE(panel->trs_remainingSteps->activeSelf());
}

TEST_F(PanelGameTest, ASecondTaskUpdateCountsOnWithoutSlidingAgain) {
    Open();
    Send(MsgName::GAME_TASK_PRO_UPDATE, {2, platform::SpritePtr{}});
    // Short enough that the first tip is still showing when the second update arrives, so the
    // counts add up to 2 + 3 = 5.
    engine.StepSeconds(0.3);
    Send(MsgName::GAME_TASK_PRO_UPDATE, {3, platform::SpritePtr{}});
    EXPECT_EQ(panel->targetCount, 5);
    engine.StepSeconds(0.6);
    EXPECT_EQ(panel->txt_task_count->text(), "+5");
    // -98 is the place of the shown tip, and 98 the one it returns to. Were the slide started
    // again by the second update, the tip could be away from -98 here, 0.9 s after the first.
    EXPECT_NEAR(panel->trs_task_move->transform().localPosition().x, -98, 0.5);
    engine.StepSeconds(1.6);
    EXPECT_FALSE(panel->isTaskTipsShowing);
    EXPECT_NEAR(panel->trs_task_move->transform().localPosition().x, 98, 0.5);
}

TEST_F(PanelGameTest, NoHandlerOutlivesThePanel) {
    Open();
    engine.Step();
    // Takes the panel down before the messages are sent; a handler still registered would then act
    // on an object that is gone.
    PanelMgr::Instance().SwitchingPanel("", {});
    engine.Step();
    int ran = 0;
    const std::function<void()> action = [&ran] { ++ran; };
    // Each message the panel handles, with the arguments its senders give.
    for (std::string_view name : {MsgName::REFRESHUD, MsgName::MSG_SCORE_UPDATE,
                                  MsgName::MSG_SHOW_STEP_REMAINING, MsgName::MSG_UPDATE_GOLD_LEVEL})
        Send(name, {5, false});
    Send(MsgName::MSG_FORT_UPDATE, {true, action});
    Send(MsgName::MSG_JS_EFFECT, {true, action});
    Send(MsgName::MSG_DAILY_CHALLENGE_GUIDE, {action});
    for (std::string_view name :
         {MsgName::MSG_GUIDE_SHOW, MsgName::MSG_SPIT_FIREWORK, MsgName::MSG_ENTER_CHALLENGE,
          MsgName::CLEAR_STAR_ANI, MsgName::MSG_SHOW_CLOCK_EFFECT_UI, MsgName::HIDE_BUBBLE_UP_ADDSPEED,
          MsgName::SHOW_EXIT_DIALOG, MsgName::MSG_REFRESH_DAILY_CHALLENGE_TIME,
          MsgName::MSG_MORE_GAMES_VIEW_RED_SHOW})
        Send(name, {});
    for (std::string_view name :
         {MsgName::MSG_SHOWSHOOTEFFECT, MsgName::MSG_SHOW_NOSTEP, MsgName::MSG_DIFFICULTY_FLY,
          MsgName::MSG_SHOW_HIDE_PRO, MsgName::MSG_SHOW_SKIP, MsgName::MSG_UPDATE_REMAINING_BUBBLE_COUNT,
          MsgName::MSG_SHOW_GUID_HAND, MsgName::MSG_SHOW_CHALLENGE_WARNING_EFFECT})
        Send(name, {true});
    // Longer than the 2.6 s within which an end effect runs its action on an open panel, so a
    // delayed call that survived would show up in `ran`.
    engine.StepSeconds(3);
    EXPECT_EQ(ran, 0) << "a gone panel runs no entry, end or guide action";
}

}  // namespace

namespace {

// The same scene under a second suite name, for tests in which the level itself runs on to its
// playing state.
class PanelGamePlay : public PanelGameFixture, public ::testing::Test {};

// The panel's areas sit where the pointer meets them in the world: a press above the launcher aims,
// its release fires one shot; a tap on the waiting bubble swaps the two launcher bubbles.
TEST_F(PanelGamePlay, ThePointerAimsAndFiresInTheAimingAreaAndSwapsOnTheWaitingBubble) {
    Open();
    PlayUntilReady();
    GamePlayCtr& ctr = GamePlayCtr::Instance();
    ASSERT_EQ(ctr.CurrentShootStatus(), ShootStatus::Idle);
    const Bubble* loaded = ctr.GetLoadBubble();
    const Bubble* waiting = ctr.GetWaitBubble();
    script->TapWorld(panel->WaitPos->transform().position());
    engine.StepSeconds(1);
    EXPECT_EQ(ctr.GetLoadBubble(), waiting);
    EXPECT_EQ(ctr.GetWaitBubble(), loaded);

    // Read after the swap, so the comparisons below count only the shot fired here.
    const int shots = GlobalData::Instance().RemainBubbleShoot();
    // Clears the shared fast-click time, which the tap just before may have set.
    MyUtilities::mLastClickTime = 0;
    script->PressWorld({0, 2, 0});
    script->Wait(10);
    script->Release();
    // The scripted press outlasts these five frames, so the launcher must still be aiming. The ten
    // frames after that go past the release, which fires and uses one shot.
    engine.StepFrames(5);
    EXPECT_EQ(ctr.CurrentShootStatus(), ShootStatus::Aiming);
    engine.StepFrames(10);
    EXPECT_NE(ctr.CurrentShootStatus(), ShootStatus::Aiming) << "released: fired";
    EXPECT_EQ(GlobalData::Instance().RemainBubbleShoot(), shots - 1);
    EXPECT_EQ(panel->TextRemain->text(), std::to_string(shots - 1));

    script->PressWorld({0.8f, -3.5f, 0});  // beside the prop bar: outside the aiming area
    script->Wait(5);
    script->Release();
    // Runs past the release of the short press, so an unchanged count shows that a press out here
    // fires nothing.
    engine.StepFrames(10);
    EXPECT_EQ(GlobalData::Instance().RemainBubbleShoot(), shots - 1);
}

}  // namespace

namespace {

TEST_F(PanelGamePlay, ADailyChallengeStageSwapsInItsBoostersAndCountsDownBeforePlay) {
    // Mode 1 opens the level as a daily challenge; the other tests keep the default of 0.
    Open(100001, 1);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isDailyChallenge);
    EXPECT_FALSE(panel->Btn_ReStart->activeSelf());
    // Leaves time for the boosters to change places, so the checks below read the settled state.
    engine.StepSeconds(6);
    EXPECT_FALSE(panel->Btn_Bomb->activeSelf());
    EXPECT_FALSE(panel->Btn_Fire->activeSelf());
    EXPECT_TRUE(panel->Btn_Frozen->activeSelf());
    EXPECT_TRUE(panel->Btn_Clock->activeSelf());
    // Scale is checked besides the active flag, because a button can be active while still shrunk
    // to nothing: the clock has grown to 1 and the bomb has shrunk to 0.
    EXPECT_FLOAT_EQ(panel->Btn_Clock->transform().localScale().x, 1) << "the daily four scale in";
    EXPECT_FLOAT_EQ(panel->Btn_Bomb->transform().localScale().x, 0);
}

}  // namespace
