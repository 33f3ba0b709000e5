/*
 * Tests the home screen from the player's side: a test sets level, config and login state, opens a
 * home through the panel manager, then presses buttons, sends messages or lets time pass. Results
 * are read from the recorded dialogs, the tracked events, the toggled elements and a few global
 * flags. Level and config are normally set before Open, and a test that changes them opens a
 * second home to see the effect. Much of this state is static: the fixture's destructor resets
 * part of it, while tests that replace the level table's source or the ad services put those back
 * themselves.
 */
#include <gtest/gtest.h>

#include <memory>

#include "HomeFixture.h"
#include "data/player/DataManager.h"
#include "data/tables/LevelConfig.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/MyUtilities.h"
#include "framework/core/ProfileMgr.h"
#include "framework/text/LocalizationText.h"
#include "meta/DailyChallengeManager.h"
#include "meta/GoldLevelManager.h"
#include "meta/MapGm.h"
#include "meta/MapListCard.h"
#include "meta/MoreGamesManager.h"
#include "platform/data/AssetBundle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/AdServices.h"
#include "shell/DebugOptions.h"
#include "tests/data/FixtureResources.h"
#include "tests/platform/data/TempFolder.h"

namespace {

using Names = std::vector<std::string>;

// One way of arriving at the home and the dialogs expected from it. The two name lists are
// compared in order, so a dialog that opens too early, too late or in the wrong place fails the
// row.
struct PopUpCase {
    bool isStartGame;
    bool reentry;       // a challenge stage was entered and the home is reached again
    bool goldUnlocked;  // coin levels on, a second day, level above 11
    bool goldPlayed;    // today's home gold level was completed
    // An uncollected challenge reward, which is expected to open its dialog after the delay and
    // not on entry.
    bool rewardPending;
    Names atOnce;
    Names afterDelay;
};

// HomeFixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class HomePopUps : public HomeFixture, public ::testing::WithParamInterface<PopUpCase> {};

// Puts a row's state in place and has to run before Open. Level 30, the switched-on challenge and
// two login days are the same for each row, so coin_level is what decides whether the gold level
// is unlocked. It takes the whole row but leaves isStartGame to the caller, who passes it to Open.
void Prepare(const PopUpCase& c) {
    HomeFixture::SetLevel(30);
    HomeFixture::Configure([&](CommConfigBean& config) {
        config.DailyChallenge = true;
        config.coin_level = c.goldUnlocked;
    });
    DataManager::SetLoginDays(2);
    DataManager::SetIsShowChallengeGuide(true);
    // Written for both values, so a row without re-entry clears the flag explicitly.
    DailyChallengeManager::Instance().IsAutoChanllenge = c.reentry;
    if (c.goldPlayed) GoldLevelManager::Instance().SetTodayChallenged();
    if (c.rewardPending) {
        DailyChallengeManager::Instance().CheckNewDay();  // today's stages, so the flags are today's
        DataManager::SetDailyChallengeLevel(3);           // stage 2 cleared: a reward stage
        DataManager::SetIsReceiveChallengeReward(true);
    }
}

}  // namespace

// Checks the dialogs at three moments: right after opening, at about 0.2 s and at about 0.4 s. The
// two steps of 0.2 s stand on either side of the 0.3 s delay, so the reward must be absent at the
// second check and present at the third.
TEST_P(HomePopUps, OpenInOrderWithTheRewardLater) {
    const PopUpCase& c = GetParam();
    Prepare(c);
    Open(c.isStartGame);
    EXPECT_EQ(DialogNames(), c.atOnce);
    engine.StepSeconds(0.2);
    EXPECT_EQ(DialogNames(), c.atOnce) << "the reward waits 0.3 s";
    engine.StepSeconds(0.2);
    // The recording is never cleared here, so the final expectation is the entry dialogs followed
    // by the delayed ones. In the row with both re-entry and a reward this gives
    // DialogDailyChallenge, then DialogDailyClgReward.
    Names all = c.atOnce;
    all.insert(all.end(), c.afterDelay.begin(), c.afterDelay.end());
    EXPECT_EQ(DialogNames(), all);
}

// The first row is the plain offer, and the next three each change one condition that removes it:
// the start flag, today's play or the unlock. The last row has neither start flag nor gold level
// and still expects the reward, which shows that it depends on neither.
INSTANTIATE_TEST_SUITE_P(
    Entry, HomePopUps,
    ::testing::Values(
        PopUpCase{true, false, true, false, false, {"DialogGoldLevelStart"}, {}},
        PopUpCase{false, false, true, false, false, {}, {}},  // from a level or the offline dialog
        PopUpCase{true, false, true, true, false, {}, {}},    // played today
        PopUpCase{true, false, false, false, false, {}, {}},  // locked
        PopUpCase{
            true, true, true, false, false, {"DialogDailyChallenge"}, {}},  // re-entry excludes the offer
        PopUpCase{true, true, true, false, true, {"DialogDailyChallenge"}, {"DialogDailyClgReward"}},
        PopUpCase{false, false, false, false, true, {}, {"DialogDailyClgReward"}}));

// The delayed reward must outlive the home that scheduled it. The home is closed one frame after
// opening, well before 0.3 s, and the dialog is still expected by 0.4 s.
TEST_F(HomeFixture, PendingRewardOpensEvenAfterTheHomeIsLeft) {
    // Only the fifth field, rewardPending, is set, so no other dialog can be expected in the list.
    Prepare({false, false, false, false, true, {}, {}});
    Open(false);
    // An empty panel name closes the current panel without opening another.
    PanelMgr::Instance().SwitchingPanel(std::string(), {});
    engine.StepSeconds(0.4);
    EXPECT_EQ(DialogNames(), Names{"DialogDailyClgReward"});
    ASSERT_FALSE(dialogs.back().args.empty());
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so this
    // checks that the argument holds exactly a vector of ChallengeRewardData.
    EXPECT_NE(std::any_cast<std::vector<ChallengeRewardData>>(&dialogs.back().args[0]), nullptr);
}

// The flag starts out true so that the change made by Open(false) can be seen. The second visit
// goes straight to PanelMgr because Open always passes an argument.
TEST_F(HomeFixture, PanelArgumentIsKeptAsTheStartFlag) {
    GlobalData::isStartGame = true;
    Open(false);
    EXPECT_FALSE(GlobalData::isStartGame);
    PanelMgr::Instance().SwitchingPanel(std::string(), {});
    PanelMgr::Instance().SwitchingPanel(PanelName::PanelMapGame, {});
    EXPECT_FALSE(GlobalData::isStartGame) << "no argument leaves the flag";
}

TEST_F(HomeFixture, ChallengeButtonLockByLevelAndClearance) {
    Configure([](CommConfigBean& config) { config.DailyChallenge = true; });
    SetLevel(21);
    Open(false);
    EXPECT_TRUE(Shown("Btn_DailyChallenge"));
    EXPECT_TRUE(Shown("challengeLockRoot"));
    EXPECT_FALSE(Shown("Text_challengeContent"));
    EXPECT_FALSE(Shown("Text_countDown"));
    const auto* lock = Home()->Txt_lockInfo.Get();
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->Key, MapListViewMgr::kTextChallengeLock);
    ASSERT_EQ(lock->param.size(), 1u);
    // The caption's parameter is 1 at level 21, which is one level short of the unlock at 22.
    EXPECT_EQ(std::any_cast<int>(lock->param[0]), 1);
    EXPECT_FLOAT_EQ(Home()->Img_Challenge->color().a, 0.3f);

    SetLevel(22);
    Open(false);
    EXPECT_FALSE(Shown("challengeLockRoot"));
    EXPECT_TRUE(Shown("Text_challengeContent"));
    EXPECT_FALSE(Shown("Text_countDown"));
    EXPECT_FLOAT_EQ(Home()->Img_Challenge->color().a, 1.f);

    // Level 5 would be locked by the level rule, so the missing lock here can come only from the
    // clearance flag.
    SetLevel(5);
    DataManager::SetIsCustomsClearance(true);
    Open(false);
    EXPECT_FALSE(Shown("challengeLockRoot")) << "all stages cleared, whatever the level";
    EXPECT_TRUE(Shown("Text_countDown"));
    // Lets more than a second of engine time pass before the text is read, then compares it with
    // the string the manager holds.
    engine.StepSeconds(1.1);
    const std::string shown = Home()->Text_countDown->text();
    EXPECT_EQ(shown.size(), 8u) << shown;  // HH:MM:SS
    EXPECT_EQ(shown, DailyChallengeManager::Instance().countDownInfo);
}

// Configure is not called, so the switches keep the values the fixture starts with. Opening as at
// start-up with level 30 shows that a high level does not bring up the buttons or the gold offer
// by itself.
TEST_F(HomeFixture, ChallengeButtonHiddenWhileSwitchedOff) {
    SetLevel(30);
    Open(true);
    EXPECT_FALSE(Shown("Btn_DailyChallenge"));
    EXPECT_FALSE(Shown("Btn_Gold_level"));
    EXPECT_TRUE(Shown("Btn_feedback"));
    EXPECT_FALSE(Shown("trs_Task_Group"));
    EXPECT_TRUE(dialogs.empty());
}

// Presses the buttons one after another on a single home and checks both the dialog and its
// arguments. The login days and count are raised along with the switches so that the gold level
// and the cross-promotion are available.
TEST_F(HomeFixture, ButtonsOpenTheirDialogsAndReportClicks) {
    SetLevel(30);
    Configure([](CommConfigBean& config) {
        config.coin_level = true;
        config.DailyChallenge = true;
        config.MoreGames.IsOpen = true;
    });
    DataManager::SetLoginDays(2);
    DataManager::SetLoginCount(2);
    Open(false);
    struct Row {
        std::string button;
        DialogName dialog;
        std::vector<int> intArgs;  // or a bool for the settings
    };
    const std::vector<Row> rows{{"Btn_Help", DialogName::DialogHelp, {}},
                                {"Btn_Gold", DialogName::DialogShop, {}},
                                {"Btn_MoreGames", DialogName::DialogMoreGame, {1}},
                                {"Btn_feedback", DialogName::DialogFeedback, {}},
                                {"Btn_DailyChallenge", DialogName::DialogDailyChallenge, {0}},
                                {"Btn_Gold_level", DialogName::DialogGoldLevelStart, {1}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        // The presses follow each other with no frame between them, so without this reset a later
        // one would fall within the 400 ms click interval and lose its analytics event.
        MyUtilities::mLastClickTime = -100000;  // long ago
        dialogs.clear();
        Press(row.button);
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].name, ToString(row.dialog));
        // The challenge dialog receives the manager's current level, so the expected value is read
        // from the manager at run time.
        if (row.dialog == DialogName::DialogDailyChallenge) {
            EXPECT_EQ(std::any_cast<int>(dialogs[0].args.at(0)),
                      DailyChallengeManager::Instance().curChallengeLevel());
        } else {
            ASSERT_EQ(dialogs[0].args.size(), row.intArgs.size());
            for (size_t i = 0; i < row.intArgs.size(); ++i)
                EXPECT_EQ(std::any_cast<int>(dialogs[0].args[i]), row.intArgs[i]);
        }
    }
    MyUtilities::mLastClickTime = -100000;  // long ago
    dialogs.clear();
    Press("Btn_Setting");
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_FALSE(std::any_cast<bool>(dialogs[0].args.at(0)));
    // Counted over all the presses above, since the log is not cleared between rows.
    EXPECT_EQ(CountEvent("daily_battle"), 1);

    // Today's gold level played: the tip with its text.
    GoldLevelManager::Instance().SetTodayChallenged();
    // The receiver is a local object and its handler writes into it, so the registration must be
    // cancelled before the test returns. The checks in between are EXPECTs, which do not leave the
    // function early.
    struct Tips : IMsgReceiver {
        std::vector<int> texts;
    } tips;
    MsgDispatcher::RegisterMsg(&tips, MsgName::MAP_SIMPLE_TIPS, [&](const VoidDelegate::Params& a) {
        tips.texts.push_back(std::any_cast<int>(a[0]));
    });
    MyUtilities::mLastClickTime = -100000;  // long ago
    dialogs.clear();
    Press("Btn_Gold_level");
    EXPECT_EQ(DialogNames(), Names{"DialogTips"});
    EXPECT_EQ(tips.texts, std::vector<int>{MapListViewMgr::kTextGoldPlayed});
    MsgDispatcher::CancelLogicMsg(&tips, MsgName::MAP_SIMPLE_TIPS);
}

// The click interval holds back the analytics event and not the action: two quick presses open the
// dialog twice but track home_click once.
TEST_F(HomeFixture, FastSecondClickSkipsOnlyTheEvent) {
    SetLevel(30);
    Open(false);
    MyUtilities::mLastClickTime = -100000;  // long ago
    Press("Btn_feedback");
    engine.Step();  // a frame later, well within 400 ms
    Press("Btn_feedback");
    EXPECT_EQ(DialogNames(), (Names{"DialogFeedback", "DialogFeedback"}));
    EXPECT_EQ(CountEvent("home_click"), 1);
}

// The start dialog gets its card as a shared_ptr inside std::any. The cast matches the exact type
// only, so passing a raw pointer or another card type would give null here.
TEST_F(HomeFixture, PlayOpensTheStartDialogWithTheCurrentLevelCard) {
    SetLevel(3);
    Open(false);
    MyUtilities::mLastClickTime = -100000;  // long ago
    Press("Btn_Play");
    const HomeOpened* start = LastDialog(DialogName::DialogStartGame);
    ASSERT_NE(start, nullptr);
    const auto* held = std::any_cast<std::shared_ptr<MapListCard>>(&start->args.at(0));
    ASSERT_TRUE(held && *held) << "the same card type as the list's cards";
    const MapListCard* card = held->get();
    EXPECT_EQ(card->levelNetInfo.level, 3);
    EXPECT_EQ(card->levelNetInfo.star, 0);
    // The bubble count is expected to be filled in by the time the dialog opens, not just the
    // level number.
    EXPECT_GT(card->NumBubbles, 0);
    EXPECT_FALSE(std::any_cast<bool>(start->args.at(1)));
}

// The message's bool is the new visibility of the play button. No frame passes between sending and
// checking, so the handler has to act at once.
TEST_F(HomeFixture, StartDialogMessageHidesAndShowsPlay) {
    SetLevel(3);
    Open(false);
    MsgDispatcher::SendMsg(nullptr, MsgName::MSG_START_DIALOG, {false});
    EXPECT_FALSE(Shown("Btn_Play"));
    MsgDispatcher::SendMsg(nullptr, MsgName::MSG_START_DIALOG, {true});
    EXPECT_TRUE(Shown("Btn_Play"));
}

// With the switch on, opening clears the flag and a stay of about a minute sets it: still false
// after 59 s, true after 60.5 s. With the switch off, neither the opening nor the stay may touch
// it.
TEST_F(HomeFixture, HomeStayTimerOnlyWhileSwitchedOn) {
    SetLevel(3);
    Configure([](CommConfigBean& config) { config.mainUi_inter = true; });
    GlobalData::isEnterCurrentLevelPlayInter = true;
    Open(false);
    EXPECT_FALSE(GlobalData::isEnterCurrentLevelPlayInter);
    engine.StepSeconds(59);
    EXPECT_FALSE(GlobalData::isEnterCurrentLevelPlayInter);
    engine.StepSeconds(1.5);
    EXPECT_TRUE(GlobalData::isEnterCurrentLevelPlayInter);

    Configure([](CommConfigBean& config) { config.mainUi_inter = false; });
    // Both starting values are needed: true shows that opening does not clear the flag, and false
    // shows that no timer sets it.
    for (bool before : {true, false}) {
        GlobalData::isEnterCurrentLevelPlayInter = before;
        Open(false);
        engine.StepSeconds(61);
        EXPECT_EQ(GlobalData::isEnterCurrentLevelPlayInter, before);
    }
}

// The first home has the promotion off and must not report the icon as shown. The second, opened
// after the switch, shows the button with both marks and tracks the event once.
TEST_F(HomeFixture, CrossPromotionOffHidesItsButtonMarksAndEvent) {
    SetLevel(3);
    DataManager::SetLoginCount(2);
    Open(false);
    EXPECT_FALSE(Shown("Btn_MoreGames"));
    EXPECT_FALSE(Shown("img_SettingRed"));
    EXPECT_FALSE(Shown("img_MoreGames_Box"));
    EXPECT_EQ(CountEvent("mg_icon_show"), 0);

    Configure([](CommConfigBean& config) { config.MoreGames.IsOpen = true; });
    Open(false);
    EXPECT_TRUE(Shown("Btn_MoreGames"));
    EXPECT_TRUE(Shown("img_SettingRed"));
    EXPECT_TRUE(Shown("img_MoreGames_Box"));
    ASSERT_EQ(CountEvent("mg_icon_show"), 1);

    // The dialog was opened and both rewards given: the marks go on the message.
    ProfileMgr::SaveInt(std::string(MoreGamesManager::MoreGamesRewardGetKey) + "1", 1);
    ProfileMgr::SaveInt(std::string(MoreGamesManager::MoreGamesRewardGetKey) + "2", 1);
    // The marks change on the home that is already open, with no new Open, while the button itself
    // stays.
    MoreGamesManager::Instance().ShowMoreGamesUI();
    EXPECT_TRUE(Shown("Btn_MoreGames"));
    EXPECT_FALSE(Shown("img_SettingRed"));
    EXPECT_FALSE(Shown("img_MoreGames_Box"));
}

// 12500 is 12.5 thousand and shows rounded up as 13K, while 1234 is written in full. The second
// balance is set with the home open, so the text has to follow the change without a new visit.
TEST_F(HomeFixture, GoldTextFollowsTheBalanceAbbreviated) {
    SetLevel(3);
    DataManager::SetGold(12500, false);
    Open(false);
    EXPECT_EQ(panel->Text_Gold->text(), "13K");
    DataManager::SetGold(1234, true);
    EXPECT_EQ(panel->Text_Gold->text(), "1234");
}

TEST_F(HomeFixture, LevelWithoutTableRowLogsAndEntryGoesOn) {
    // A level table without level 2.
    TempFolder folder;
    FixtureResources::WriteFile(folder.path() / "LevelConfig.json",
                                R"({"version": "1", "datas": [{"level": 1}, {"level": 3, "difficult": 1}]})");
    platform::AssetBundle bundle(folder.path(), "levels");
    // The source hands out a pointer to the local bundle, so it must be replaced before the bundle
    // and its folder are destroyed at the end of the test.
    LevelConfig::SetSource({[] { return false; }, [&bundle] { return &bundle; }});
    LevelConfig::Init();
    SetLevel(2);
    Open(false);
    // The message must carry the level id that was looked up, here 2, which the table above skips
    // between 1 and 3.
    EXPECT_TRUE(log.Contains("-_- 检查资源是否最新，关卡报错了,看一下这个关卡有没有。 id：2  策略:A"));
    EXPECT_FALSE(Shown("Difficult")) << "the badge keeps its template state";
    EXPECT_TRUE(Shown("Btn_feedback")) << "the entry went on";
    // Resetting the source and then calling Init again keeps the two-row table from staying loaded
    // for later tests.
    LevelConfig::SetSource({});
    LevelConfig::Init();
}

// Looks up one hard and one ordinary level in the table instead of fixing their numbers, so edits
// to the level data do not break the test. Levels start at 1, which leaves 0 free to mean not
// found.
TEST_F(HomeFixture, HardLevelBadgeFromTheTable) {
    int hard = 0, easy = 0;
    for (int level = 1; level <= 200 && (!hard || !easy); ++level) {
        const LevelConfig* row = MapData::Instance().GetRealityLevelInfo(level);
        // Levels without a row are skipped and count as neither hard nor easy.
        if (!row) continue;
        if (row->difficult == 1 && !hard) hard = level;
        if (row->difficult != 1 && !easy) easy = level;
    }
    ASSERT_TRUE(hard && easy);
    SetLevel(hard);
    Open(false);
    EXPECT_TRUE(Shown("Difficult"));
    SetLevel(easy);
    Open(false);
    EXPECT_FALSE(Shown("Difficult"));
}

// Starts everything that could outlast the home: the stay timer, the countdown, the message
// handlers and the promotion callbacks. After closing it, the test triggers or waits for each and
// expects no effect.
TEST_F(HomeFixture, NothingRunsOnceTheHomeIsGone) {
    SetLevel(30);
    Configure([](CommConfigBean& config) {
        config.mainUi_inter = true;
        config.DailyChallenge = true;
    });
    // Clearing the challenge makes the home show the countdown, which gives the later comparison
    // something that would otherwise keep changing.
    DataManager::SetIsCustomsClearance(true);
    int added = 0, removed = 0;
    MapListViewMgr::Services services;
    services.AddPromotionCallbacks = [&](MapListViewMgr&) { ++added; };
    services.RemovePromotionCallbacks = [&](MapListViewMgr&) { ++removed; };
    MapListViewMgr::SetServices(services);
    Open(false);
    engine.StepSeconds(1.1);
    const std::string countdown = DailyChallengeManager::Instance().countDownInfo;
    PanelMgr::Instance().SwitchingPanel(std::string(), {});
    // Gives the closed home a frame to be torn down before its callbacks are counted.
    engine.Step();
    EXPECT_EQ(added, 1);
    EXPECT_EQ(removed, 1);
    for (std::string_view name :
         {MsgName::MSG_START_DIALOG, MsgName::PLAY_GAME_EVENT, MsgName::CLICK_MAP_PLAY,
          MsgName::MSG_CHANGE_GOLD, MsgName::MSG_MORE_GAMES_VIEW_RED_SHOW})
        MsgDispatcher::SendMsg(nullptr, name, {true});
    // 61 s is past the one-minute stay timer, and long enough for a countdown still running to
    // have changed its string.
    engine.StepSeconds(61);
    EXPECT_FALSE(GlobalData::isEnterCurrentLevelPlayInter) << "the home-stay timer went with the home";
    EXPECT_EQ(DailyChallengeManager::Instance().countDownInfo, countdown) << "the countdown went with it";
    EXPECT_EQ(LastDialog(DialogName::DialogStartGame), nullptr);
}

// Level, login days and coin_level would allow the gold offer at start-up, and isStartGame is set
// to true on purpose. The return must turn the flag off, and with it the offer, and must also end
// the gold level that was entered.
TEST_F(HomeFixture, LeavingALevelOpensTheHomeNotAsAtStartUp) {
    SetLevel(30);
    Configure([](CommConfigBean& config) { config.coin_level = true; });
    DataManager::SetLoginDays(2);
    GoldLevelManager::Instance().EnterGoldLevel(29, false);
    GlobalData::isStartGame = true;
    GameSceneController::Instance().GoToHomeScene();
    engine.Step();
    EXPECT_TRUE(PanelMgr::Instance().isShowPanel(PanelName::PanelMapGame));
    EXPECT_FALSE(GlobalData::isStartGame);
    EXPECT_FALSE(GoldLevelManager::Instance().isChallengedGoldLeve) << "the gold level ended";
    EXPECT_EQ(GoldLevelManager::Instance().finish_type, 3);
    EXPECT_EQ(LastDialog(DialogName::DialogGoldLevelStart), nullptr) << "no offer on a return";
}

TEST_F(HomeFixture, DailyRewardButtonAsksTheShopThroughItsMessage) {
    int started = 0;
    MapListViewMgr::Services services;
    // The service is replaced by a counter, so the test sees the request arrive without a shop. It
    // has to be installed before the home opens.
    services.StartDailyRv = [&](MapListViewMgr&) { ++started; };
    MapListViewMgr::SetServices(services);
    SetLevel(3);
    Open(false);
    EXPECT_TRUE(Shown("Btn_DayRv"));
    MyUtilities::mLastClickTime = -100000;  // long ago
    Press("Btn_DayRv");
    EXPECT_EQ(started, 1);
    MyUtilities::mLastClickTime = -100000;
    Press("Btn_Racing");  // no screen opens the race
    EXPECT_TRUE(dialogs.empty());
}

// The testers' panel: hidden with every new home, shown and hidden by the debug option, its buttons
// asking the ad layer's gated entries for the test placements.
TEST_F(HomeFixture, TheTestPanelFollowsItsOptionAndPlaysTheTestAds) {
    std::vector<Reward> videos;
    std::vector<InterLocation> inters;
    AdServices ads;
    ads.ShowRv = [&](const Reward& reward, AdServices::RewardCallback cb) {
        videos.push_back(reward);
        EXPECT_FALSE(cb) << "no reward handled";
    };
    ads.ShowInter = [&](InterLocation location, std::function<void(bool)> cb) {
        inters.push_back(location);
        EXPECT_FALSE(cb);
    };
    AdServices::Set(ads);
    DebugOptions& options = DebugOptions::Current();

    Open(false);
    // The static instance must refer to the panel of the home just opened, because the debug
    // option has no other reference to it in this test.
    ASSERT_EQ(MapGm::Ins.Get(), Element("MapGm")->GetComponent<MapGm>());
    EXPECT_FALSE(Shown("MapGm")) << "hidden at creation";
    options.SetIsShow(true);
    EXPECT_TRUE(Shown("MapGm"));
    EXPECT_TRUE(options.IsShow());

    // These are invoked through the plain Button's onClick, whereas Press requires a ButtonEx.
    Element("Btn_PlayRV")->GetComponent<platform::Button>()->onClick.Invoke();
    Element("Btn_PlayInter")->GetComponent<platform::Button>()->onClick.Invoke();
    ASSERT_EQ(videos.size(), 1u);
    EXPECT_EQ(videos[0].Label, RewardLocation::test);
    EXPECT_EQ(videos[0].Amount, 0);
    EXPECT_EQ(inters, std::vector<InterLocation>{InterLocation::test});

    options.SetIsShow(false);
    EXPECT_FALSE(Shown("MapGm"));
    // The option is left on while the next home opens, so the hidden panel below comes from the
    // creation of the home and not from the option.
    options.SetIsShow(true);
    Open(false);
    EXPECT_FALSE(Shown("MapGm")) << "a new home starts hidden";
    // The lambdas refer to this test's local vectors, and the fixture's destructor does not reset
    // the ad services.
    AdServices::Set({});
}

// With every side button showing (the race and both packs included), none of them, nor their
// captions, covers the level list, the task strip, the play button or another side button, and all
// stay on the screen.
TEST_F(HomeFixture, SideButtonsStandBesideTheLevelList) {
    SetLevel(30);
    Open(false);
    const std::vector<std::string> sides = {
        "Btn_DayRv", "Btn_Gold_level", "Btn_feedback", "Btn_DailyChallenge", "Btn_Racing", "pack1", "pack2"};
    const std::vector<std::string> middle = {"MapListView", "trs_Task_Group", "Btn_Play"};
    // An object without a RectTransform gives a default rectangle.
    auto bounds = [](const platform::SceneObject& object) {
        const auto* rect = object.GetComponent<platform::RectTransform>();
        return rect ? rect->ScreenBounds() : platform::Rect{};
    };
    // Strict comparisons let rectangles touch: one spanning x from 0 to 100 and another from 100
    // to 150 do not overlap, since 100 < 100 is false.
    auto overlap = [](const platform::Rect& a, const platform::Rect& b) {
        return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
    };
    // A side button's own rectangle and those of the captions and marks drawn around it.
    auto parts = [&](const std::string& name) {
        std::vector<std::pair<std::string, platform::Rect>> out;
        platform::SceneObject* root = Element(name);
        if (!root) return out;
        // Side buttons that are hidden in this state are switched on, so the layout is checked
        // with them present. Inactive children are collected too, which brings in marks that are
        // not showing now.
        root->SetActive(true);
        for (auto* rect : root->GetComponentsInChildren<platform::RectTransform>(true))
            out.emplace_back(rect->gameObject().name(), rect->ScreenBounds());
        return out;
    };
    for (const std::string& name : middle) ASSERT_NE(Element(name), nullptr) << name;
    const platform::Rect screen = bounds(*panel->skin());
    for (size_t i = 0; i < sides.size(); ++i) {
        for (const auto& [part, rect] : parts(sides[i])) {
            EXPECT_GE(rect.xMin(), screen.xMin()) << part;
            EXPECT_LE(rect.xMax(), screen.xMax()) << part;
            for (const std::string& name : middle) {
                EXPECT_FALSE(overlap(rect, bounds(*Element(name)))) << part << " covers " << name;
            }
            // Starting at i + 1 takes each pair of buttons once and keeps a button from being
            // compared with itself.
            for (size_t j = i + 1; j < sides.size(); ++j) {
                EXPECT_FALSE(overlap(rect, bounds(*Element(sides[j])))) << part << " covers " << sides[j];
            }
        }
    }
}
