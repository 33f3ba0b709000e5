/*
 * Exercises the flow between levels, the home page and the end dialogs: start, pause, restart,
 * next level, win, loss and going home. The fixture gives FlowServices lambdas that write calls
 * down as text in `calls`, or hold a ticket's action back in `pendingTickets`, so a test decides
 * when the flow may go on. Delays pass as a test steps `engine`, which lets the checks fall just
 * before and just after a deadline. `flow` is driven directly, `ctr` is the level it acts on, and
 * `dialogs`, `panels` and the event helpers show the outcome. A test that changes `services` calls
 * Install() again before it uses the flow.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "FlowFixture.h"
#include "board/BoardSource.h"
#include "board/GlobalData.h"
#include "board/MapData.h"
#include "data/backend/CommHttpManager.h"
#include "data/backend/LevelUpdate.h"
#include "data/player/DataManager.h"
#include "framework/core/IMsgReceiver.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "play/DynamicDifficultyManagerNew.h"
#include "play/FailLevelMgr.h"
#include "play/PlayServices.h"

namespace {

using Action = std::function<void()>;

// The in-level panel's end-of-level effect: keeps the action it is to run afterwards.
struct EndEffect : IMsgReceiver {
    // One entry per message received, so the size also shows that the effect was asked for once.
    std::vector<bool> won;
    Action after;
    EndEffect() {
        // The message carries whether the level was won and then the action. any_cast needs the
        // exact stored type: a sender that put a bare lambda in the second argument would make
        // this throw.
        MsgDispatcher::RegisterMsg(this, MsgName::MSG_JS_EFFECT, [this](const VoidDelegate::Params& args) {
            won.push_back(std::any_cast<bool>(args[0]));
            after = std::any_cast<Action>(args[1]);
        });
    }
};

class GameSceneControllerTest : public ::testing::Test, public FlowFixture {
  protected:
    // What the layers above did when asked.
    std::vector<std::string> calls;
    // The daily challenge's ticket answers: kept until the test spends or refuses them.
    std::vector<Action> pendingTickets;
    // Differs from the level number 1 that the tests start on, so a reported 3 proves that the
    // challenge's stage was read and not GlobalData::CurrentLevel.
    int stage = 3;
    FlowServices services;

    // The level controller opens the background's cloud, as at start-up.
    GameSceneControllerTest() {
        GamePlayCtr::Services level;
        level.OpenCloud = [] { BGManager::Instance().OpenCloud(); };
        GamePlayCtr::SetServices(level);
        services.curChallengeLevel = [this] { return stage; };
        services.OnClickRestart = [this](Action spent) { pendingTickets.push_back(std::move(spent)); };
        services.OnClickNextLevel = [this](Action spent) { pendingTickets.push_back(std::move(spent)); };
        // Moves the stage on as a side effect, so a test can tell whether the flow read the stage
        // before or after this call.
        services.ChallengeWin = [this] {
            calls.push_back("ChallengeWin");
            ++stage;
        };
        // Calls are kept as text with their arguments, so comparing one vector checks the order,
        // the arguments and that nothing else was called.
        services.SendTgaBattleFinish = [this](int type) {
            calls.push_back("BattleFinish " + std::to_string(type));
        };
        services.ResetAllValue = [this] { calls.push_back("ResetAllValue"); };
        services.ShowPlayDialog = [this](int level) {
            calls.push_back("ShowPlayDialog " + std::to_string(level));
        };
        services.EnterGoldLevel = [this](int level, bool replay) {
            calls.push_back("EnterGoldLevel " + std::to_string(level) + (replay ? " replay" : ""));
        };
        services.EndGoldLevel = [this](int type, bool completed) {
            calls.push_back("EndGoldLevel " + std::to_string(type) + (completed ? " completed" : ""));
        };
        services.ActivationProp = [this](const UserNetInfo& info) {
            calls.push_back("ActivationProp " + std::to_string(info.CurrentLevel));
        };
        services.ShowHomeStayInter = [this] { calls.push_back("HomeStayInter"); };
        Install();
    }
    void Install() { FlowServices::Set(services); }
    // The flag goes up after the level has started and filled, so it bears on what the test does
    // next and CurrentLevel keeps the value of an ordinary start.
    void StartDaily() {
        StartAndFill();
        ctr->IsDailyChallenge = true;
    }
    BGManager& cloud() { return BGManager::Instance(); }
    // Whether the level was still the old one just before the switch behind the cloud, and a new one
    // just after it: a filled launcher, then a level loading with an empty one.
    std::pair<bool, bool> AcrossTheSwitch() {
        // Looks 0.05 s to either side of the switch: with a switch at 0.85 s that is at 0.80 s and
        // 0.90 s. The engine is moved on for good, so call this right after the cloud starts to
        // close and once per switch.
        engine.StepSeconds(GameSceneController::kSwitchTime - 0.05);
        const bool before = ctr->CurrentStatus() == GameStatus::gameStarted && ctr->_loadedBubble;
        engine.StepSeconds(0.1);
        const GameStatus now = ctr->CurrentStatus();
        // Filling counts too, since the new level may already have got past Loading in the 0.05 s
        // since the switch. The empty launcher is what tells it from the old level.
        const bool after = (now == GameStatus::Loading || now == GameStatus::Filling) && !ctr->_loadedBubble;
        return {before, after};
    }
};

TEST_F(GameSceneControllerTest, StartPlayTakesTheLevelOutsideTheDailyChallengeOnly) {
    StartAndFill();
    flow.StartPlay(3);
    EXPECT_EQ(GlobalData::CurrentLevel, 3);
    EXPECT_EQ(ctr->CurrentStatus(), GameStatus::Loading);

    ctr->IsDailyChallenge = true;
    // Asks for 1 while CurrentLevel is still 3 from the call above, so a level number wrongly
    // taken over would show.
    flow.StartPlay(1);
    EXPECT_EQ(GlobalData::CurrentLevel, 3) << "the challenge plays its own stage";
    EXPECT_EQ(ctr->CurrentStatus(), GameStatus::Loading);
}

TEST_F(GameSceneControllerTest, PauseAndResumeKeepALoadingLevelLoading) {
    std::vector<ShootStatus> shots;
    // Records the shoot statuses in order; the cases below look at the first one after a resume.
    ctr->AddChangeShootStatusEvent(ctr->gameObject(), [&](ShootStatus s) { shots.push_back(s); });
    struct Case {
        GameStatus from;
        GameStatus paused;
        GameStatus resumed;
        bool checks;
    };
    // The paused status remembers what to go back to: a loading level has its own, while a started
    // and an ended level share gamePaused. An ended level therefore resumes as started, which is
    // how bought shots bring a lost level back into play.
    for (const Case& c :
         {Case{GameStatus::Loading, GameStatus::gameLoadingPaused, GameStatus::Loading, false},
          Case{GameStatus::gameStarted, GameStatus::gamePaused, GameStatus::gameStarted, true},
          Case{GameStatus::gameEnded, GameStatus::gamePaused, GameStatus::gameStarted, true}}) {
        ctr->SetCurrentStatus(c.from);
        // Starts from Idle with an empty record, so whatever is in `shots` afterwards was caused
        // by this pause and resume.
        ctr->SetCurrentShootStatus(ShootStatus::Idle);
        shots.clear();
        flow.PauseGame();
        EXPECT_EQ(ctr->CurrentStatus(), c.paused);
        flow.RecoverGame();
        engine.StepSeconds(0.05);
        EXPECT_EQ(ctr->CurrentStatus(), c.paused) << "a resume waits 0.1 s";
        // 0.05 s and 0.07 s make 0.12 s, just past the 0.1 s wait.
        engine.StepSeconds(0.07);
        EXPECT_EQ(ctr->CurrentStatus(), c.resumed);
        // A resumed level must first check its launcher, while a level still loading must not.
        // Just the first status is compared, because others may follow it within the same steps.
        EXPECT_EQ(!shots.empty() && shots.front() == ShootStatus::Check, c.checks);
    }

    // A level loading, playing or ended is left as it is.
    for (GameStatus running : {GameStatus::Loading, GameStatus::gameStarted, GameStatus::gameEnded}) {
        ctr->SetCurrentStatus(running);
        // Aiming is neither Idle nor Check, so a Recover() that touched the shoot status would be
        // noticed.
        ctr->SetCurrentShootStatus(ShootStatus::Aiming);
        flow.Recover();
        EXPECT_EQ(ctr->CurrentStatus(), running);
        EXPECT_EQ(ctr->CurrentShootStatus(), ShootStatus::Aiming);
    }

    // The continue offer's close also looks at the launcher again, even while the level loads.
    ctr->SetCurrentStatus(GameStatus::gameLoadingPaused);
    ctr->SetCurrentShootStatus(ShootStatus::Idle);
    flow.RecoverGameAndCheck();
    engine.StepSeconds(0.12);
    EXPECT_EQ(ctr->CurrentStatus(), GameStatus::Loading);
    EXPECT_EQ(ctr->CurrentShootStatus(), ShootStatus::Check);
}

TEST_F(GameSceneControllerTest, ARestartSendsItsEventAndPlaysTheLevelAgainBehindTheCloud) {
    StartAndFill();
    int hooks = 0;
    bool hookGotAnAction = false;
    // The hook counts its calls and notes whether it was handed an action to run. Here it gets an
    // empty one, so the restart does not depend on the hook calling back.
    flow.RestartLevel([&](Action next) {
        ++hooks;
        hookGotAnAction = static_cast<bool>(next);
    });
    EXPECT_EQ(hooks, 1) << "an ordinary level's ad hook shows its interstitial on its own";
    EXPECT_FALSE(hookGotAnAction);
    EXPECT_TRUE(ctr->IsRestarIng());
    EXPECT_EQ(LastEvent("game_restart")["game_level"], 1);
    ASSERT_TRUE(cloud().isShowing());
    EXPECT_TRUE(cloud().EFF_UI_Start->activeSelf());

    // The level goes 0.85 s after the cloud starts closing, and the new one opens the cloud.
    const auto [before, after] = AcrossTheSwitch();
    EXPECT_TRUE(before);
    EXPECT_TRUE(after);
    EXPECT_FALSE(cloud().isShowing());
    // The cloud stops counting as showing at the switch, but its effect object stays active until
    // the opening has run for kOpenTime.
    engine.StepSeconds(BGManager::kOpenTime + 0.05);
    EXPECT_FALSE(cloud().EFF_UI_Start->activeSelf());
    FinishEntry();
    // The entry action is run by hand, in place of the panel, and is the step after which the
    // restart flag must be down.
    panel->entryAction();
    EXPECT_FALSE(ctr->IsRestarIng()) << "the new level's start ends the restart";
}

TEST_F(GameSceneControllerTest, ADailyRestartWaitsForItsTicketAndForTheAdHook) {
    StartDaily();
    DataManager::SetTickets(2, false);

    // Refused: nothing at all, and touches are not held by a restart that never comes.
    flow.RestartLevel({});
    ASSERT_EQ(pendingTickets.size(), 1u);
    // Dropping the action without running it is the refusal: the flow hears nothing more.
    pendingTickets.clear();
    engine.StepSeconds(1);
    EXPECT_FALSE(ctr->IsRestarIng());
    EXPECT_FALSE(cloud().isShowing());
    EXPECT_EQ(CountEvent("daily_battle_restart"), 0);

    // With an ad hook: the restart runs when the hook runs it.
    Action afterAd;
    // Keeps the action and does not run it, like an ad that is still on screen.
    flow.RestartLevel([&](Action next) { afterAd = std::move(next); });
    ASSERT_EQ(pendingTickets.size(), 1u);
    DataManager::SetTickets(1, false);  // the manager spends the ticket, then calls back
    pendingTickets.front()();
    pendingTickets.clear();
    EXPECT_TRUE(ctr->IsRestarIng());
    ASSERT_TRUE(afterAd);
    // One second is longer than kSwitchTime, so a restart that had not waited for the hook would
    // have replaced the level by now.
    engine.StepSeconds(1);
    EXPECT_EQ(CountEvent("daily_battle_restart"), 0);
    EXPECT_EQ(ctr->CurrentStatus(), GameStatus::gameStarted);
    afterAd();
    // The level is the challenge's stage 3, and the ticket count is the 1 that is left after
    // spending, so the event must be built when the restart runs and not when it is asked for.
    const platform::Json first = LastEvent("daily_battle_restart");
    EXPECT_EQ(first["game_level"], 3);
    EXPECT_EQ(first["game_first"], true);
    EXPECT_EQ(first["ticket_account"], 1);
    EXPECT_TRUE(AcrossTheSwitch().second);

    // Without one: as soon as the ticket is spent; only the first restart is reported as first.
    FinishEntry();
    // Ends the first restart, so that the next request starts from a level in normal play.
    panel->entryAction();
    flow.RestartLevel({});
    pendingTickets.front()();
    EXPECT_EQ(LastEvent("daily_battle_restart")["game_first"], false);
    EXPECT_TRUE(cloud().isShowing());
}

TEST_F(GameSceneControllerTest, TheLevelStartReportsTheLevelsOriginalShotsAndItsDifficultyState) {
    // As the level's load would have left them.
    DynamicDifficultyManagerNew::CurrentLevelOriginalStep = 27;
    DynamicDifficultyManagerNew::CurrentLevelDynamicState = LevelStepState::easy;
    StartAndFill();
    const platform::Json start = LastEvent("game_start");
    EXPECT_EQ(start["game_level"], 1);
    EXPECT_EQ(start["game_setsteps"], 27);
    EXPECT_EQ(start["dynamic_difficulty"], "easy");
    // These are static and outlive the test, so they are put back for the tests that follow.
    DynamicDifficultyManagerNew::CurrentLevelOriginalStep = 0;
    DynamicDifficultyManagerNew::CurrentLevelDynamicState = LevelStepState::normal;
}

TEST_F(GameSceneControllerTest, NextLevelRunsItsCallbackBeforeTheSwitchAndStartsTheNextLevel) {
    StartAndFill();
    // The callback runs inside NextLevel(), before any time passes, while the level number changes
    // at the switch.
    flow.NextLevel([&] { calls.push_back("end"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"end"}));
    EXPECT_TRUE(cloud().isShowing());
    engine.StepSeconds(GameSceneController::kSwitchTime - 0.05);
    EXPECT_EQ(GlobalData::CurrentLevel, 1);
    engine.StepSeconds(0.1);
    EXPECT_EQ(GlobalData::CurrentLevel, 2);
    EXPECT_EQ(ctr->CurrentStatus(), GameStatus::Loading);
    // The values are reset before the dialog for level 2 opens, and both happen behind the closed
    // cloud.
    EXPECT_EQ(calls, (std::vector<std::string>{"end", "ResetAllValue", "ShowPlayDialog 2"}));
}

TEST_F(GameSceneControllerTest, ADueGoldLevelIsPlayedUnderTheSameLevelNumber) {
    // A gold level is due after level 7 alone. The configuration must allow it as well, which is
    // what the two cases below vary.
    services.IsOpenLevelManager = [](int level) { return level == 7; };
    Install();
    struct Case {
        bool coinLevel;
        int played;
        std::string call;
    };
    // With coin levels on, the gold level is entered and the number stays 7. With them off, the
    // same position leads on to the ordinary level 8.
    for (const Case& c : {Case{true, 7, "EnterGoldLevel 7"}, Case{false, 8, "ShowPlayDialog 8"}}) {
        CommConfigBean config;
        config.coin_level = c.coinLevel;
        DataManager::SetCommConfig(config);
        // Each case needs a filled level again, as the one before it ended in a switch. The level
        // number and `calls` are set afterwards, so that the start itself does not disturb them.
        StartAndFill();
        GlobalData::CurrentLevel = 7;
        calls.clear();
        flow.NextLevel({});
        engine.StepSeconds(GameSceneController::kSwitchTime + 0.05);
        EXPECT_EQ(GlobalData::CurrentLevel, c.played);
        EXPECT_EQ(calls, (std::vector<std::string>{"ResetAllValue", c.call}));
    }
}

TEST_F(GameSceneControllerTest, TheDailyNextStageNeedsATicket) {
    StartDaily();
    flow.NextLevel([&] { calls.push_back("end"); });
    ASSERT_EQ(pendingTickets.size(), 1u);
    engine.StepSeconds(1);
    EXPECT_TRUE(calls.empty()) << "nothing before the ticket";
    EXPECT_FALSE(cloud().isShowing());

    // Running the kept action stands for a spent ticket; from here the steps are those of an
    // ordinary next level.
    pendingTickets.front()();
    EXPECT_EQ(calls, (std::vector<std::string>{"end"}));
    EXPECT_TRUE(AcrossTheSwitch().second);
    EXPECT_EQ(GlobalData::CurrentLevel, 1) << "the stage is the challenge's own";
    // Unlike an ordinary next level there is no ShowPlayDialog, and the level number stays as it
    // was.
    EXPECT_EQ(calls, (std::vector<std::string>{"end", "ResetAllValue"}));
}

TEST_F(GameSceneControllerTest, AWinIsSavedReportedAndOpensTheWinDialogWithItsSixArguments) {
    StartAndFill();
    CommHttpManager::GetUserInfo().CurrentLevel = 5;  // levels won before this one
    GlobalData::CurrentLevel = 5;
    GlobalData::CoinReward = 30;
    GlobalData::PlayInterIndex = 1;
    Action offlinePageClosed;
    int offlineLevel = 0;
    // Holds the dialog's action back as an open offline page would, and notes the level it was
    // asked about.
    services.DisconnectedCheck = [&](int level, Action then) {
        offlineLevel = level;
        offlinePageClosed = std::move(then);
    };
    Install();

    // The result is level 5 with 3 stars and 900 points. The 4 and the 2 are not interpreted here:
    // they must come out unchanged as the dialog's second and third arguments.
    flow.GameWin(LevelNetInfo{5, 3, 900}, 4, 2);
    const UserNetInfo& saved = CommHttpManager::GetUserInfo();
    // Winning level 5 with 5 stored moves the player on to 6.
    EXPECT_EQ(saved.CurrentLevel, 6);
    ASSERT_EQ(saved.Levels.size(), 5u) << "the levels before are filled in";
    EXPECT_EQ(saved.Levels.back().star, 3);
    EXPECT_EQ(saved.Levels.back().score, 900);
    EXPECT_EQ(GlobalData::PlayInterIndex, 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"ActivationProp 5"}));
    // One frame is stepped before the progress event is looked for.
    engine.Step();
    EXPECT_EQ(CountEvent("level_5"), 1) << "the level's progress event";

    // The dialog waits for the offline page.
    EXPECT_EQ(offlineLevel, 5);
    EXPECT_EQ(LastDialog(DialogName::DialogWin), nullptr);
    offlinePageClosed();
    const Opened* win = LastDialog(DialogName::DialogWin);
    ASSERT_NE(win, nullptr);
    ASSERT_EQ(win->args.size(), 6u);
    // The arguments are read by position and exact type, so reordering them or changing a type in
    // the flow breaks the dialog in the same way as this test.
    const auto update = std::any_cast<LevelUpdate>(win->args[0]);
    EXPECT_EQ(update.star, 3);
    EXPECT_EQ(update.score, 900);
    EXPECT_TRUE(update.isUpdateLeve);
    // The gold is the CoinReward set above; it is not part of the level's result.
    EXPECT_EQ(update.gold, 30);
    EXPECT_EQ(std::any_cast<int>(win->args[1]), 4);
    EXPECT_EQ(std::any_cast<int>(win->args[2]), 2);
    EXPECT_FALSE(std::any_cast<bool>(win->args[3]));
    EXPECT_FALSE(std::any_cast<bool>(win->args[4]));
    // Outside the daily challenge there is no stage to name, which is passed as -1.
    EXPECT_EQ(std::any_cast<int>(win->args[5]), -1);
}

TEST_F(GameSceneControllerTest, ADailyWinNamesTheStageJustWon) {
    StartDaily();
    services.IsCustomsClearance = [] { return true; };
    Install();
    // The result carries level 1, as a daily stage does, so the real stage has to come from the
    // challenge.
    flow.GameWin(LevelNetInfo{1, 2, 500}, 0, 0);
    // ChallengeWin raises the stage from 3 to 4 during this call. The dialog must still say 3, so
    // the flow has to read the stage beforehand.
    EXPECT_EQ(calls, (std::vector<std::string>{"ActivationProp 1", "ChallengeWin"}));
    const Opened* win = LastDialog(DialogName::DialogWin);
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(std::any_cast<bool>(win->args[3]));
    EXPECT_TRUE(std::any_cast<bool>(win->args[4]));
    EXPECT_EQ(std::any_cast<int>(win->args[5]), 3) << "the stage before the challenge moved on";
}

TEST_F(GameSceneControllerTest, TimedInterstitialsFollowTheLevelsLength) {
    StartAndFill();
    CommConfigBean config;
    config.leveltime_Inter = 1;
    // The length, in seconds, that separates a long level from a short one in the cases below.
    config.levelInter_time = 60;
    DataManager::SetCommConfig(config);
    GlobalData::IsCurrentLevelShowInter = false;
    GlobalData::IsNextLevelShowInter = false;
    struct Case {
        int seconds;
        bool current;
        bool next;
    };
    // A long win earns one now; a short one earns one a win later, whatever that win's length.
    for (const Case& c : {Case{70, true, false}, Case{30, false, true}, Case{10, true, true}}) {
        GlobalData::LevelTimeConsuming = c.seconds;
        flow.GameWin(LevelNetInfo{1, 1, 100}, 0, 0);
        EXPECT_EQ(GlobalData::IsCurrentLevelShowInter, c.current) << c.seconds;
        EXPECT_EQ(GlobalData::IsNextLevelShowInter, c.next) << c.seconds;
    }

    const CommConfigBean defaults;
    DataManager::SetCommConfig(defaults);
    GlobalData::IsCurrentLevelShowInter = false;
    GlobalData::IsNextLevelShowInter = false;
    // 500 s would count as long if timed interstitials were on, so the flags staying false is due
    // to the default configuration.
    GlobalData::LevelTimeConsuming = 500;
    flow.GameWin(LevelNetInfo{1, 1, 100}, 0, 0);
    EXPECT_FALSE(GlobalData::IsCurrentLevelShowInter) << "without timed interstitials nothing is set";
}

TEST_F(GameSceneControllerTest, ALossOffersToContinueThenGoesHomeWithTheLevelFailed) {
    StartAndFill();
    EndEffect effect;
    // Counted before anything is torn down; both events below must report this number of bubbles.
    const int left = static_cast<int>(ctr->_bubbleBoard->getBubbleList()->size());

    // The continue offer pauses the level and opens behind the offline page.
    Action offlinePageClosed;
    services.DisconnectedCheck = [&](int, Action then) { offlinePageClosed = std::move(then); };
    Install();
    // Both arguments must reach the dialog unchanged. The level is already paused while the offer
    // still waits for the offline page.
    flow.BuyStep(true, 2);
    EXPECT_EQ(ctr->CurrentStatus(), GameStatus::gamePaused);
    EXPECT_EQ(LastDialog(DialogName::DialogBuyStep), nullptr);
    offlinePageClosed();
    const Opened* offer = LastDialog(DialogName::DialogBuyStep);
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(std::any_cast<bool>(offer->args[0]));
    EXPECT_EQ(std::any_cast<int>(offer->args[1]), 2);

    // Bought shots: the level goes on 0.1 s later.
    flow.BuyStepComplete();
    // The event is sent by BuyStepComplete() itself, before the 0.1 s wait for the resume.
    const platform::Json resumed = LastEvent("game_continue");
    EXPECT_EQ(resumed["game_level"], 1);
    EXPECT_EQ(resumed["game_balls_left"], left);
    engine.StepSeconds(0.12);
    EXPECT_EQ(ctr->CurrentStatus(), GameStatus::gameStarted);

    // Given up: reported, the lose effect, then the lose dialog.
    flow.GameLose();
    const platform::Json gaveUp = LastEvent("game_giveup");
    EXPECT_EQ(gaveUp["game_level"], 1);
    EXPECT_EQ(gaveUp["game_balls_left"], left);
    EXPECT_EQ(gaveUp["game_first"], GlobalData::IsFirstPlayLevel());
    ASSERT_EQ(effect.won, (std::vector<bool>{false}));
    EXPECT_EQ(LastDialog(DialogName::DialogLose), nullptr);
    // Runs what the panel would run after its effect; the lose dialog must not open before that.
    effect.after();
    const Opened* lose = LastDialog(DialogName::DialogLose);
    ASSERT_NE(lose, nullptr);
    EXPECT_FALSE(std::any_cast<bool>(lose->args[0]));

    // The lose dialog's close: the level is failed and the flow goes home, ending a gold level.
    BoardSource gold = BoardSource::Current();
    gold.IsChallengedGoldLevel = [] { return true; };
    BoardSource::Set(gold);
    Install();
    // The mark is set here, in place of the dialog, and has to outlast the way home.
    FailLevelMgr::Instance().SetFail(GlobalData::CurrentLevel);
    flow.GoToHomeScene();
    EXPECT_TRUE(FailLevelMgr::Instance().CheckLevelFail(1));
    // A gold level left this way ends with type 3 and not completed, and it ends before the values
    // are reset.
    EXPECT_EQ(calls, (std::vector<std::string>{"EndGoldLevel 3", "ResetAllValue"}));
    EXPECT_EQ(CountEvent("game_page_show"), 1);
    ASSERT_FALSE(panels.empty());
    EXPECT_EQ(panels.back().name, "PanelMapGame");
    EXPECT_FALSE(std::any_cast<bool>(panels.back().args[0]));
    EXPECT_EQ(ctr->_bubbleBoard.Get(), nullptr) << "the level is torn down";
}

TEST_F(GameSceneControllerTest, ALostDailyStageReportsItsFinishAndOpensTheDailyLoseDialog) {
    StartDaily();
    EndEffect effect;
    flow.GameLose();
    // A daily stage reports its loss through the battle's finish, here with type 2, in place of
    // the give-up event.
    EXPECT_EQ(calls, (std::vector<std::string>{"BattleFinish 2"}));
    EXPECT_EQ(CountEvent("game_giveup"), 0);
    ASSERT_TRUE(effect.after);
    effect.after();
    const Opened* lose = LastDialog(DialogName::DialogLose);
    ASSERT_NE(lose, nullptr);
    EXPECT_TRUE(std::any_cast<bool>(lose->args[0]));
}

TEST_F(GameSceneControllerTest, TheHomeListOpensOneLevelStartAndItsStartSwitchesToTheLevel) {
    // With 4 as the player's current level, 4 and below can be opened and 5 is locked.
    CommHttpManager::GetUserInfo().CurrentLevel = 4;
    CommHttpManager::SaveUserInfo(CommHttpManager::GetUserInfo(), false);
    const std::any card = std::string("card 4");
    GameSceneController::OpenGameStartView(card, 5);
    EXPECT_EQ(LastDialog(DialogName::DialogStartGame), nullptr) << "a locked level";

    GameSceneController::OpenGameStartView(card, 4);
    // Level 3 is unlocked, so what refuses it is allowOpenGameStartView, which the first opening
    // took down.
    GameSceneController::OpenGameStartView(card, 3);
    ASSERT_EQ(dialogs.size(), 1u) << "a second tap opens nothing";
    const Opened& start = dialogs.front();
    ASSERT_EQ(start.args.size(), 4u);
    EXPECT_EQ(std::any_cast<std::string>(start.args[0]), "card 4");
    EXPECT_FALSE(std::any_cast<bool>(start.args[1]));
    // The start action takes an std::any that holds the dialog's own action, so it must be cast to
    // exactly this function type.
    const auto startAction = std::any_cast<std::function<void(std::any)>>(start.args[2]);
    const auto closeAction = std::any_cast<Action>(start.args[3]);

    closeAction();
    EXPECT_TRUE(GameSceneController::allowOpenGameStartView);
    GameSceneController::allowOpenGameStartView = false;  // as if opened again

    // With both flags up, the switch must show the home interstitial and then take IsShowInter
    // down.
    GlobalData::isEnterCurrentLevelPlayInter = true;
    GlobalData::IsShowInter = true;
    // The lambda is wrapped in Action first: an std::any made from the bare lambda would hold the
    // lambda's own type, and a cast to Action would fail.
    startAction(std::any(Action([&] { calls.push_back("dialog's own"); })));
    EXPECT_EQ(calls, (std::vector<std::string>{"dialog's own"}));
    EXPECT_TRUE(cloud().isShowing());
    engine.StepSeconds(GameSceneController::kSwitchTime - 0.05);
    EXPECT_TRUE(panels.empty());
    engine.StepSeconds(0.1);
    // The dialog's own action runs at once; the interstitial and the reset wait for the switch.
    EXPECT_EQ(calls, (std::vector<std::string>{"dialog's own", "HomeStayInter", "ResetAllValue"}));
    EXPECT_FALSE(GlobalData::IsShowInter);
    EXPECT_EQ(CountEvent("home_page_show"), 1);
    // Starting a level frees the guard as closing the dialog does, or the list could not open a
    // level start after coming back home.
    EXPECT_TRUE(GameSceneController::allowOpenGameStartView);
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0].name, "PanelGame");
    EXPECT_EQ(std::any_cast<int>(panels[0].args[0]), 4);
    EXPECT_EQ(std::any_cast<int>(panels[0].args[1]), 0);
    GlobalData::isEnterCurrentLevelPlayInter = false;
}

TEST_F(GameSceneControllerTest, GoingHomeFromNoLevelMakesNoLevelController) {
    // A frame is stepped after Destroy, and the assertion makes sure that no controller is left;
    // otherwise the check after GoToHomeScene() would prove nothing.
    platform::Destroy(&ctr->gameObject());
    engine.Step();
    ASSERT_EQ(IGamePlayCtr::Current(), nullptr);
    flow.GoToHomeScene();
    EXPECT_EQ(IGamePlayCtr::Current(), nullptr);
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0].name, "PanelMapGame");
}

TEST_F(GameSceneControllerTest, OnceInstalledTheLevelControllerPausesAndResumesThroughTheFlow) {
    StartDaily();
    // Connects the level controller to the real flow, so the pause and the resume asked for by the
    // countdown go through it.
    PlayServices::Install();
    ctr->ChallengeCountDownEffect();
    EXPECT_EQ(ctr->CurrentStatus(), GameStatus::gamePaused);
    // At 4.05 s the countdown is over but the flow's wait is not; the next step ends at 4.15 s,
    // past both.
    engine.StepSeconds(4.05);
    EXPECT_EQ(ctr->CurrentStatus(), GameStatus::gamePaused) << "the flow's resume waits its 0.1 s";
    engine.StepSeconds(0.1);
    EXPECT_EQ(ctr->CurrentStatus(), GameStatus::gameStarted);
    // These services are static, so they are emptied to keep them from reaching the next test.
    MapData::SetServices({});
}

}  // namespace

namespace {

TEST_F(GameSceneControllerTest, OnceInstalledALostLevelReachesTheContinueOfferThroughTheFlow) {
    StartAndFill();
    PlayServices::Install();
    // Starts at the level's own end, so the defeat has to travel from the level controller through
    // the installed services to the flow and its dialog.
    ctr->AnnounceDefeated();
    // The offer comes about half a second after the defeat.
    engine.StepSeconds(0.55);
    ASSERT_FALSE(dialogs.empty());
    EXPECT_EQ(dialogs.back().name, "DialogBuyStep");
    ASSERT_EQ(dialogs.back().args.size(), 2u);
    EXPECT_TRUE(std::any_cast<bool>(dialogs.back().args[0]));
    // The first defeat of the level counts as 1.
    EXPECT_EQ(std::any_cast<int>(dialogs.back().args[1]), 1);
    EXPECT_EQ(ctr->CurrentStatus(), GameStatus::gamePaused) << "the offer pauses the ended level";
    MapData::SetServices({});
}

}  // namespace
