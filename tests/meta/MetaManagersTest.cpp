/*
 * Checks the managers behind the home screen by calling their singletons directly and reading back
 * what they leave: fields, saved profile values, logged events and opened dialogs. Each test first
 * puts the player and the configuration into a known state through the fixture, then steps a
 * threshold or a switch across its boundary so that one condition at a time decides the result.
 * The last two tests go through MetaServices::Install instead and call the services it registers,
 * which shows that the level flow, the board and the resume sequence reach the same managers.
 */
#include <gtest/gtest.h>

#include "HomeFixture.h"
#include "board/GlobalData.h"
#include "data/player/DataManager.h"
#include "data/tables/PropsConfig.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/ProfileMgr.h"
#include "framework/text/LanguageManager.h"
#include "meta/DailyChallengeManager.h"
#include "meta/GoldLevelManager.h"
#include "meta/LogoChange.h"
#include "meta/MapManager.h"
#include "meta/MoreGamesManager.h"
#include "meta/TaskManager.h"
#include "platform/ui/Image.h"
#include "shell/Main.h"

// Walks the real configuration rows, so a row added with an icon name that the list lacks fails
// here and prints that name.
TEST_F(HomeFixture, IconListHoldsEveryNameItsCallersAsk) {
    MapManager& map = MapManager::Instance();
    for (const PropsConfig& row : PropsConfig::Datas()) EXPECT_NE(map.GetIcon(row.Icon), nullptr) << row.Icon;
    for (int id : {1001, 1002, 1003, 1004}) {
        const platform::SpritePtr sprite = map.GetPropSprite(id);
        ASSERT_NE(sprite, nullptr) << id;
        EXPECT_EQ(sprite->name(), MapManager::PropSpriteName(id));
    }
    // An id can map to a name for which there is no sprite; the result is then null, so callers
    // have to accept a null sprite.
    EXPECT_EQ(map.GetPropSprite(1005), nullptr) << "the empty name";
    EXPECT_EQ(map.GetIcon("UI_ICON_BOMB"), nullptr) << "names match case-sensitively";
    // The shop's reward icons come through the board's seam.
    auto& image = *platform::SceneObject::Create("Icon")->AddComponent<platform::Image>();
    for (int type : {0, 1, 2}) {
        GlobalData::GetShopRewardIcon(image, type);
        EXPECT_NE(image.sprite(), nullptr) << type;
    }
    // The image still holds the sprite of type 2 at this point, so a null afterwards means that an
    // unknown type clears the image rather than leaving the old icon.
    GlobalData::GetShopRewardIcon(image, 3);
    EXPECT_EQ(image.sprite(), nullptr);
}

TEST_F(HomeFixture, LogoFollowsTheLanguage) {
    // The language is set before the home opens, so this part covers the logo chosen at opening;
    // the switch to "de" further down covers the change while it is shown.
    LanguageManager::Instance().SetLanguage(std::string_view("ar"));
    SetLevel(3);
    Open(false);
    const auto* logo = Element("Logo")->GetComponent<platform::Image>();
    ASSERT_NE(logo->sprite(), nullptr);
    EXPECT_EQ(logo->sprite()->name(), "logo_ar");
    const auto* change = Element("Logo")->GetComponent<LogoChange>();
    EXPECT_EQ(change->LogoFor("xx")->name(), "logo") << "a language without its logo keeps the first";
    EXPECT_EQ(change->LogoFor("en")->name(), "logo_en");

    // Switched in the settings over the home, the shown logo changes with the language.
    LanguageManager::Instance().SetLanguage(std::string_view("de"));
    EXPECT_EQ(logo->sprite()->name(), "logo_de");
}

// A gold level is offered when the level is in the start list, has not been challenged yet and
// enough levels have passed since the last completed one. The steps below change these conditions
// in turn, and later steps build on the state left by earlier ones.
TEST_F(HomeFixture, GoldLevelOfferAfterWinsFollowsStartLevelsAndSpacing) {
    GoldLevelManager& gold = GoldLevelManager::Instance();
    EXPECT_TRUE(gold.IsOpenLevelManager(29));
    EXPECT_FALSE(gold.IsOpenLevelManager(30));
    gold.EnterGoldLevel(29, false);
    EXPECT_TRUE(gold.isChallengedGoldLeve);
    // The level id is picked from a range, so only its bounds are fixed: 100003, 100004 or 100005.
    EXPECT_GE(gold.goldLevelId, 100003);
    EXPECT_LE(gold.goldLevelId, 100005);
    gold.CurrentGoldCount = 40;
    // The 40 coins collected so far are dropped, and the finish event reports 0.
    gold.EndGoldLevel(false);  // left unfinished: still marks its level
    EXPECT_FALSE(gold.isChallengedGoldLeve);
    EXPECT_TRUE(gold.IsChallenged(29));
    EXPECT_FALSE(gold.IsOpenLevelManager(29));
    // The default of -1 tells a missing field from a reported 0.
    EXPECT_EQ(LastEventOf("coin_level_finish").value("coin_level_get", -1), 0);

    gold.EnterGoldLevel(43, false);
    gold.CurrentGoldCount = 40;
    gold.EndGoldLevel(true);
    EXPECT_EQ(LastEventOf("coin_level_finish").value("coin_level_get", -1), 40);
    EXPECT_FALSE(gold.IsOpenLevelManager(59)) << "spacing after a completed gold level";
    // Only this counter changes between the two checks of level 59, so the spacing alone held the
    // offer back.
    gold.GoldlevelAfterCount = 6;
    EXPECT_TRUE(gold.IsOpenLevelManager(59));
    EXPECT_EQ(gold.EnterType(), 0);

    // Level 59 was open a moment ago; without start levels no level can match, whatever the
    // spacing says.
    gold.mConfig.coin_level_start.clear();
    EXPECT_FALSE(gold.IsOpenLevelManager(59)) << "no start list";
}

TEST_F(HomeFixture, HomeGoldLevelMarksTheDayOnlyWhenCompleted) {
    // With no configured ids to choose from, the home entry has to use the fallback level.
    Configure([](CommConfigBean& config) { config.start_coin_id.clear(); });
    GoldLevelManager& gold = GoldLevelManager::Instance();
    gold.EnterGoldLevel(GoldLevelManager::kHomeEntry, false);
    EXPECT_EQ(gold.goldLevelId, GoldLevelManager::kFallbackLevel);
    EXPECT_EQ(LastEventOf("coin_level_start").value("game_first", -1), 1);
    gold.EndGoldLevel(false);
    EXPECT_FALSE(gold.TodayGoldLevelChallenged());
    // The day is still unmarked because the first try was not completed, yet game_first drops from
    // 1 to 0: starting counts for the event, completing counts for the day.
    gold.EnterGoldLevel(GoldLevelManager::kHomeEntry, true);  // a replay keeps its level
    EXPECT_EQ(gold.goldLevelId, GoldLevelManager::kFallbackLevel);
    EXPECT_EQ(LastEventOf("coin_level_start").value("game_first", -1), 0);
    gold.EndGoldLevel(true);
    EXPECT_TRUE(gold.TodayGoldLevelChallenged());
}

// Both conditions are needed, so each is missed by one while the other holds: level 11 on day 2,
// then level 12 on day 1.
TEST_F(HomeFixture, GoldLevelButtonNeedsASecondDayAndLevelTwelve) {
    Configure([](CommConfigBean& config) { config.coin_level = true; });
    GoldLevelManager& gold = GoldLevelManager::Instance();
    DataManager::SetLoginDays(2);
    SetLevel(11);
    EXPECT_FALSE(gold.IsUnlockGoldLevel());
    SetLevel(12);
    EXPECT_TRUE(gold.IsUnlockGoldLevel());
    DataManager::SetLoginDays(1);
    EXPECT_FALSE(gold.IsUnlockGoldLevel());
}

TEST_F(HomeFixture, GoldLevelGuideFlagReadsAnyCase) {
    GoldLevelManager& gold = GoldLevelManager::Instance();
    EXPECT_FALSE(gold.IsGuide());
    gold.SetIsGuide(true);
    // The flag is saved as text with a capital T, so the reader must accept that spelling as true.
    EXPECT_EQ(ProfileMgr::GetString("GoldLevelGuide"), "True");
    EXPECT_TRUE(gold.IsGuide());
}

TEST_F(HomeFixture, ChallengeOpensOnlyAboveLevelTwentyOne) {
    Configure([](CommConfigBean& config) { config.DailyChallenge = true; });
    SetLevel(21);
    DailyChallengeManager::Instance().OpenChallenge();
    EXPECT_TRUE(dialogs.empty());
    // The list is compared as a whole, so it also shows that the refused call at level 21 left no
    // dialog behind.
    SetLevel(22);
    DailyChallengeManager::Instance().OpenChallenge();
    EXPECT_EQ(DialogNames(), std::vector<std::string>{"DialogDailyChallenge"});
}

TEST_F(HomeFixture, TasksCountOnlyWhileSwitchedOnAndActive) {
    TaskManager& tasks = TaskManager::Instance();
    // Level 10 is high enough for tasks to count, so the first zero below comes from the switch
    // and not from the level.
    SetLevel(10);
    tasks.currentLevelPro = 0;
    const TaskConfig* row = tasks.GetCurrentConfig();
    ASSERT_NE(row, nullptr);
    const TaskKind kind = static_cast<TaskKind>(row->taskkind);
    const int target = row->taskTarget;
    tasks.UpdateTask(kind, 1, target);
    EXPECT_EQ(tasks.currentLevelPro, 0) << "missionCtrl is off by default";

    Configure([](CommConfigBean& config) { config.missionCtrl = true; });
    SetLevel(5);  // four levels passed
    tasks.UpdateTask(kind, 1, target);
    EXPECT_EQ(tasks.currentLevelPro, 0);
    // Level 6 means five levels passed, the first value at which progress is counted.
    SetLevel(6);
    tasks.UpdateTask(kind, 1, target);
    EXPECT_EQ(tasks.currentLevelPro, 1);
    EXPECT_EQ(CountEvent("daily_task_first"), 1);
    // Picks a kind that is certain to differ from the current row, whichever row the configuration
    // puts first.
    const TaskKind other = kind == TaskKind::Pass ? TaskKind::Star : TaskKind::Pass;
    tasks.UpdateTask(other, 1, -1);
    EXPECT_EQ(tasks.currentLevelPro, 1) << "another kind";

    // With a target of 3, for example, progress would be 8 and the task item must store 3. The
    // saved JSON is read back as well, since the cap has to reach the profile and not just the
    // object in memory.
    tasks.currentLevelPro = row->taskTargetNum + 5;
    tasks.WinUpdateTaskPro();
    EXPECT_EQ(tasks.GetCurrentTaskItem()->pro, row->taskTargetNum) << "capped at the target";
    TaskModel saved;
    ASSERT_TRUE(platform::FromJsonText(ProfileMgr::GetString(TaskManager::Task_Model_Key), saved));
    EXPECT_EQ(saved.tasks.at(0).pro, row->taskTargetNum);
}

TEST_F(HomeFixture, CrossPromotionRewardWaitsForTheReturn) {
    Configure([](CommConfigBean& config) { config.MoreGames.IsOpen = true; });
    MoreGamesManager& more = MoreGamesManager::Instance();
    int continued = 0;
    more.CheckHaveWaitGetReward([&] { ++continued; });
    EXPECT_EQ(continued, 1) << "nothing waiting";
    DataManager::SetLoginCount(2);
    // The value 2 is the reward that waits; it is the one found collected below, while reward 1
    // stays available.
    ProfileMgr::SaveInt(MoreGamesManager::MoreGamesWaitGetKey, 2);
    int chests = 0;
    // The stub grants on every call and counts the calls, so one chest means one grant.
    MoreGamesManager::SetServices({.GetMoreGameRaward = [&] { return ++chests > 0; }});
    more.CheckHaveWaitGetReward([&] { ++continued; });
    EXPECT_EQ(continued, 1) << "the sequence stops at the reward";
    EXPECT_EQ(chests, 1);
    EXPECT_FALSE(more.CheckHaveReward(2));
    EXPECT_TRUE(more.CheckHaveReward(1));
    EXPECT_EQ(ProfileMgr::GetInt(MoreGamesManager::MoreGamesWaitGetKey), 0);
}

TEST_F(HomeFixture, InstallKeepsWhatOthersFilledAndAnswersTheLevelFlow) {
    // Starts from a copy of the current services, adds one member and sets the whole back, so that
    // Install meets a struct that is already partly filled.
    FlowServices flow = FlowServices::Get();
    flow.ShowHomeStayInter = [] {};
    FlowServices::Set(flow);
    MetaServices::Install();
    const FlowServices& installed = FlowServices::Get();
    EXPECT_TRUE(installed.ShowHomeStayInter) << "another layer's member kept";
    ASSERT_TRUE(installed.EnterGoldLevel && installed.EndGoldLevel);
    installed.EnterGoldLevel(29, false);
    EXPECT_TRUE(BoardSource::Current().IsChallengedGoldLevel());
    EXPECT_EQ(MapData::CurrentServices().GoldLevelId(), GoldLevelManager::Instance().goldLevelId);
    // Each call returns the running total of the gold level, not the amount added: 5, then 5 + 3 =
    // 8.
    EXPECT_EQ(PanelGame::CurrentServices().AddGoldLevelCount(5), 5);
    EXPECT_EQ(PanelGame::CurrentServices().AddGoldLevelCount(3), 8);
    installed.EndGoldLevel(3, false);
    EXPECT_EQ(GoldLevelManager::Instance().finish_type, 3);
    EXPECT_FALSE(BoardSource::Current().IsChallengedGoldLevel());
    // Outside a gold level the board gets an empty optional, so it cannot mistake an old id for a
    // running level.
    EXPECT_FALSE(MapData::CurrentServices().GoldLevelId().has_value());
}

TEST_F(HomeFixture, TheResumeCollectsAWaitingCrossPromotionRewardThroughInstall) {
    MetaServices::Install();
    Configure([](CommConfigBean& config) { config.MoreGames.IsOpen = true; });
    DataManager::SetLoginCount(2);
    ProfileMgr::SaveInt(MoreGamesManager::MoreGamesWaitGetKey, 1);
    int chests = 0;
    MoreGamesManager::SetServices({.GetMoreGameRaward = [&] { return ++chests > 0; }});
    const auto& check = Main::CurrentServices().CheckHaveWaitGetReward;
    ASSERT_TRUE(check);
    int continued = 0;
    check([&] { ++continued; });
    EXPECT_EQ(chests, 1);
    EXPECT_EQ(continued, 0) << "a granted reward ends the resume sequence";
    // The first call used up the waiting reward, so the second finds none and lets the sequence go
    // on without another chest.
    check([&] { ++continued; });
    EXPECT_EQ(continued, 1);
    // Main's services are static and would outlive this test, along with the callbacks in them.
    Main::SetServices({});
}
