/*
 * Tests the race against computer rivals from its stored time window through its dialogs to the
 * reward and the next race. RaceFixture ties the device clock to the engine's time, so a single
 * engine step moves timers, countdowns and rivals together, and RunClockFrom places that clock at
 * a chosen date. A test usually calls CheckAIOver first to load or build the race, sets the pass
 * time from which the rivals run, and then places the player with PlayerPassed. Rivals hold no
 * position: their progress is worked out from the elapsed time, so moving the clock moves them.
 */
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HomeFixture.h"
#include "data/player/DataManager.h"
#include "framework/core/ColorUtil.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/ProfileMgr.h"
#include "framework/core/TimeUtils.h"
#include "framework/ui/DialogMgr.h"
#include "meta/race/DialogRace.h"
#include "meta/race/DialogRaceReward.h"
#include "meta/race/RaceItem.h"
#include "meta/race/RaceManager.h"
#include "meta/race/RaceRules.h"
#include "platform/json/JsonRecord.h"
#include "platform/sdk/DebugConsole.h"
#include "platform/ui/Text.h"
#include "shell/DebugOptions.h"
#include "shell/Main.h"
#include "tests/framework/LocalInstant.h"

namespace {

using std::chrono::system_clock;

// Fetched anew on each call, so the tests hold no reference across ResetSingletons.
RaceManager& Race() {
    return RaceManager::Instance();
}

// A rival gains `level` levels each time `speed` minutes have passed in full, so Rival(5, 2)
// stands at 4 levels after 14 minutes.
AiPassLevelsItem Rival(int speed, int level) {
    AiPassLevelsItem rival;
    rival.speed = speed;
    rival.level = level;
    return rival;
}

// A race switched on for a player at level 40: four rivals, a goal of 10 and rewards for three
// places, the device clock following the engine's from 2025-03-15 15:00 and the random source seeded.
struct RaceFixture : HomeFixture {
    // Device time is start plus the engine time elapsed since base; the two change together in
    // RunClockFrom.
    system_clock::time_point start = Local(2025, 3, 15, 15);
    double base = 0;

    // The seed makes the draws of names and rivals repeat from run to run. The clock is started
    // last, once the race is configured.
    RaceFixture() {
        engine.random().Seed(7);
        Configure([](CommConfigBean& config) {
            RaceClass& race = config.RaceStart;
            race.Control = true;
            race.Level = 5;
            // The row applies to players above level 0, so the player at level 40 gets a goal of
            // 10.
            race.PassLevel = {{.playerLevel = 0, .level = 10}};
            race.AiPassLevels = {Rival(5, 2), Rival(3, 1), Rival(8, 1), Rival(12, 3)};
            // Each inner list is the reward for one place, first place first, and each entry is an
            // item id and an amount: "1005_300" pays 300 gold and "1001_2" pays two bombs.
            race.RewardRank = {{"1005_300", "1001_2"}, {"1005_200"}, {"1005_100"}};
        });
        SetLevel(40);
        RunClockFrom(start);
    }
    // The flag is global and would leave the next test running its rivals in seconds.
    ~RaceFixture() override { DebugOptions::Current().IsRaceDebug = false; }

    // Makes the device time equal to `at` now and lets it run on from there. Taking the current
    // engine time as the new base keeps steps made earlier from being counted again.
    void RunClockFrom(system_clock::time_point at) {
        start = at;
        base = engine.time().unscaledTime();
        FollowEngine();
    }
    // Installs the running clock without moving it. The lambda reads start and base at each call,
    // so a later change to either takes effect at once. Unscaled time is used so that the game's
    // time scale does not affect the date.
    void FollowEngine() {
        TimeUtils::SetClock([this] {
            return start + std::chrono::duration_cast<system_clock::duration>(
                               std::chrono::duration<double>(engine.time().unscaledTime() - base));
        });
    }
    // The stored "Unix" seconds of a device-local time.
    int Stored(system_clock::time_point at) {
        // Borrows the clock to convert through the same function the race uses, then puts the
        // running clock back. Since start and base are untouched, the race's time is the same
        // after the call.
        TimeUtils::SetClock([at] { return at; });
        const int seconds = static_cast<int>(TimeUtils::GetNowUnixTime());
        FollowEngine();
        return seconds;
    }
    // The player `levels` levels into the race.
    static void PlayerPassed(int levels) { Race().SetPlayerLevel(CommHttpManager::CurrentLevel() - levels); }

    // CheckAIOver comes first so that the dialog finds a race to show. Returns null if the current
    // dialog is not the race, so callers assert on the result.
    DialogRace* OpenRace() {
        Race().CheckAIOver();
        DialogMgr::Instance().ShowDialog(DialogName::DialogRace, {false, std::function<void()>()});
        return dynamic_cast<DialogRace*>(DialogMgr::Instance().current());
    }
    static bool RewardShown() { return DialogMgr::Instance().isShowDialog(DialogName::DialogRaceReward); }
};

TEST_F(RaceFixture, FirstUseOpensAWindowToMidnightThreeDaysOnAndTheNextOneDayLater) {
    // Asking is what creates the window, so this call has to come before the stored times are
    // read.
    EXPECT_TRUE(Race().IsUnlockRace());
    EXPECT_EQ(ProfileMgr::GetInt(RaceManager::kUnlockTimeKey), Stored(Local(2025, 3, 15, 15)));
    EXPECT_EQ(ProfileMgr::GetInt(RaceManager::kOverTimeKey), Stored(Local(2025, 3, 18, 0)));
    EXPECT_EQ(ProfileMgr::GetInt(RaceManager::kNextUnlockTimeKey), Stored(Local(2025, 3, 19, 0)));
    // The default is false, so true can only come from a stored value.
    EXPECT_TRUE(ProfileMgr::GetBoolean(RaceManager::kFirstRaceKey, false));
}

TEST_F(RaceFixture, TheWindowClosesAtItsEndAndRollsOverOnTheCallAfter) {
    Race().ActiveOverTime();  // the first window, 15th 15:00 to the 18th
    // The end belongs to the closed side: a window up to the 18th at 00:00:00 is shut at that very
    // second, and nothing stored has changed yet.
    RunClockFrom(Local(2025, 3, 18, 0));
    EXPECT_FALSE(Race().IsResetTime()) << "the end exactly now is closed";
    EXPECT_EQ(ProfileMgr::GetInt(RaceManager::kUnlockTimeKey), Stored(Local(2025, 3, 15, 15)))
        << "no roll-over";

    RunClockFrom(Local(2025, 3, 18, 0, 0, 1));
    EXPECT_FALSE(Race().IsResetTime()) << "the call that rolls over";
    // The new window starts at the stored next start, the 19th, and not at the time of the call.
    // It ends three days later on the 22nd, and the one after it is due on the 23rd.
    EXPECT_EQ(ProfileMgr::GetInt(RaceManager::kUnlockTimeKey), Stored(Local(2025, 3, 19, 0)));
    EXPECT_EQ(ProfileMgr::GetInt(RaceManager::kOverTimeKey), Stored(Local(2025, 3, 22, 0)));
    EXPECT_EQ(ProfileMgr::GetInt(RaceManager::kNextUnlockTimeKey), Stored(Local(2025, 3, 23, 0)));
    EXPECT_TRUE(Race().IsResetTime()) << "the next call sees the new window, its start still ahead";
}

TEST_F(RaceFixture, RivalsMoveByTheirPaceInMinutesOrInSecondsInRaceDebugMode) {
    // The second rival's speed of 0 would be a divisor in the pace, so it has to be handled apart.
    Race().aiInfoClasses = {Rival(5, 2), Rival(0, 4)};
    Race().SetPassTime(TimeUtils::GetNowDateTime());
    // Steps count only when complete. For Rival(5, 2), 14 minutes hold two steps of five, giving 4
    // levels, and 15 minutes hold three, giving 6; one second less than 15 minutes still gives 4.
    // In debug mode the same sums run on seconds.
    const struct {
        int seconds;
        bool debug;
        int fast;
    } cases[] = {
        {14 * 60, false, 4}, {15 * 60, false, 6}, {15 * 60 - 1, false, 4}, {14, true, 4}, {15, true, 6}};
    for (const auto& c : cases) {
        DebugOptions::Current().IsRaceDebug = c.debug;
        RunClockFrom(start + std::chrono::seconds(c.seconds));
        EXPECT_EQ(Race().AiPassLevel(0), c.fast) << c.seconds << (c.debug ? " s" : " s (minutes)");
        EXPECT_EQ(Race().AiPassLevel(1), 0) << "speed 0 stays at the start";
        // Undoes the shift, because RunClockFrom has replaced start; each case is thus measured
        // from the same pass time.
        RunClockFrom(start - std::chrono::seconds(c.seconds));
    }
    EXPECT_EQ(Race().AiPassLevel(2), 0) << "a rival the race does not have";
}

TEST(RaceRulesTest, GoalPlacesRewardRowsAndCountdown) {
    // A row applies to players strictly above its playerLevel, and the highest row that applies
    // wins: 50 still takes the first row, 51 takes the second, and 0 is above neither.
    const std::vector<PassLevelItem> table = {{.playerLevel = 0, .level = 10},
                                              {.playerLevel = 50, .level = 15}};
    EXPECT_EQ(RaceRules::GoalFor(table, 50), 10);
    EXPECT_EQ(RaceRules::GoalFor(table, 51), 15);
    EXPECT_EQ(RaceRules::GoalFor(table, 0), 0) << "no row qualifies";

    // Input pairs are a key and its progress; the result lists keys from first place to last. The
    // two with 5 come first as 1 and 3, then the two with 3 as 0 and 2, then 4 with 1.
    EXPECT_EQ(RaceRules::Places({{0, 3}, {1, 5}, {2, 3}, {3, 5}, {4, 1}}), (std::vector<int>{1, 3, 0, 2, 4}))
        << "ties place the lower key first";

    // Places count from 1 and rows from 0. Beyond the third place there is an empty optional,
    // which callers must test before indexing.
    EXPECT_EQ(RaceRules::RewardRowFor(1), 0);
    EXPECT_EQ(RaceRules::RewardRowFor(2), 1);
    EXPECT_EQ(RaceRules::RewardRowFor(3), 2);
    EXPECT_EQ(RaceRules::RewardRowFor(4), std::nullopt);

    // The two largest units are shown and the rest is cut off, not rounded: the 10 minutes vanish
    // beside the days, and the 59 seconds vanish beside the minutes.
    EXPECT_EQ(RaceRules::Countdown(2 * 86400 + 3 * 3600 + 10 * 60), "2d3h");
    EXPECT_EQ(RaceRules::Countdown(5 * 3600 + 7 * 60 + 59), "5h7m");
    EXPECT_EQ(RaceRules::Countdown(-90), "0h0m") << "past the end";

    // A plain comparison of progress with the goal would find 0 against 0 finished, and the race
    // would end before it began.
    EXPECT_FALSE(RaceRules::IsThrough(0, 0)) << "without a goal nobody is through";
    EXPECT_TRUE(RaceRules::IsThrough(10, 10));
}

TEST_F(RaceFixture, ANewRaceHasOneRivalPerRowPacedForTheGoalWithDistinctNames) {
    Race().ResetRace(true);
    std::vector<AiPassLevelsItem> stored;
    ASSERT_TRUE(platform::FromJsonText(ProfileMgr::GetString(RaceManager::kAiPassInfoKey), stored));
    ASSERT_EQ(stored.size(), 4u);
    std::vector<std::string> names;
    for (const AiPassLevelsItem& rival : stored) {
        // The 10 is the goal from the fixture, so the rival of speed 5 must store 50.
        EXPECT_EQ(rival.allTime, rival.speed * 10) << rival.name;
        EXPECT_FALSE(rival.name.empty());
        EXPECT_EQ(std::ranges::count(names, rival.name), 0) << rival.name;
        names.push_back(rival.name);
    }
    std::vector<int> speeds;
    for (const AiPassLevelsItem& rival : stored) speeds.push_back(rival.speed);
    // Sorted before comparing, so the test asks for one rival from each configured row without
    // fixing their order.
    std::ranges::sort(speeds);
    EXPECT_EQ(speeds, (std::vector<int>{3, 5, 8, 12}));
    EXPECT_EQ(Race().PlayerLevel(), 40);
    // The engine has not been stepped, so the new pass time equals the start of the clock.
    EXPECT_EQ(ProfileMgr::GetInt(RaceManager::kPassTimeKey), Stored(start));

    // Restored as stored in a later run.
    ResetSingletons();
    // The new manager has nothing in memory, so it must take the race from the profile. Building a
    // fresh one here would draw new rivals and the texts would differ.
    Race().CheckAIOver();
    EXPECT_EQ(platform::ToJsonText(Race().aiInfoClasses), ProfileMgr::GetString(RaceManager::kAiPassInfoKey));
}

TEST_F(RaceFixture, TooFewNamesAreMadeUpWithNumberedDistinctStandIns) {
    // Four rivals need names, but dropping the blank and the repeated entry leaves two, so "Racer
    // 1" and "Racer 2" fill the gap.
    Race().AiName = {"Luna", "", "Luna", "Max"};
    const std::vector<std::string> names = Race().GetName();
    ASSERT_EQ(names.size(), 4u);
    std::vector<std::string> sorted = names;
    std::ranges::sort(sorted);
    EXPECT_EQ(sorted, (std::vector<std::string>{"Luna", "Max", "Racer 1", "Racer 2"}));
    EXPECT_TRUE(log.Contains("numbered names fill the rest"));
}

TEST_F(RaceFixture, TheNamesAreLoadedBeforeTheFirstRaceIsBuilt) {
    // Guards the premise: if the names were loaded already, the test could not show that ResetRace
    // loads them itself.
    ASSERT_TRUE(Race().AiName.empty()) << "the manager has not started yet";
    Race().ResetRace(false);
    EXPECT_GE(Race().AiName.size(), 4u);
    for (const AiPassLevelsItem& rival : Race().aiInfoClasses) {
        EXPECT_NE(std::ranges::find(Race().AiName, rival.name), Race().AiName.end()) << rival.name;
    }
}

// The player through after `place - 1` rivals: the reward of that place's row a second later, once.
class RacePlaceTest : public RaceFixture, public ::testing::WithParamInterface<int> {};

TEST_P(RacePlaceTest, ThePlayerThroughGetsThatPlacesRowOnce) {
    const int place = GetParam();
    // These are keys, not rival indexes. Key 2 is the player's own and must not appear among those
    // ahead.
    const std::vector<int> ahead = {0, 1, 3};
    Race().CheckAIOver();
    // Puts the rivals back at the start, so that the ones entered by hand below are the only ones
    // through.
    Race().SetPassTime(TimeUtils::GetNowDateTime());
    // Place 1 adds nobody, place 3 adds keys 0 and 1, and place 4 adds all three.
    for (int i = 0; i + 1 < place; ++i) Race().mAllPass.push_back(ahead[i]);
    PlayerPassed(10);
    const int gold = DataManager::GetGold();
    ASSERT_NE(OpenRace(), nullptr);
    // The clock stands at 0.5 s here and at 1.1 s after the next step, one on each side of the
    // delay of a second.
    engine.Step(0.5);
    EXPECT_FALSE(RewardShown()) << "a second later";
    engine.Step(0.6);
    if (place > 3) {
        EXPECT_FALSE(RewardShown()) << "no reward for place " << place;
        EXPECT_EQ(DataManager::GetGold(), gold);
        return;
    }
    ASSERT_TRUE(RewardShown()) << place;
    // The gold amounts of the fixture's reward rows, in order of place.
    const int paid[] = {300, 200, 100};
    EXPECT_EQ(DataManager::GetGold(), gold + paid[place - 1]);
    EXPECT_EQ(LastEventOf("moon_reward_get").value("moon_reward_rank", -1), place);
}

INSTANTIATE_TEST_SUITE_P(Places, RacePlaceTest, ::testing::Values(1, 2, 3, 4));

TEST_F(RaceFixture, OneRewardPerRaceWhateverTheRefreshesAndReShows) {
    Race().CheckAIOver();
    Race().SetPassTime(TimeUtils::GetNowDateTime());
    PlayerPassed(10);
    const int gold = DataManager::GetGold();
    const int bombs = DataManager::GetBomb();
    ASSERT_NE(OpenRace(), nullptr);
    // Two more checks within the second, as the refresh message makes them.
    MsgDispatcher::SendMsg(nullptr, MsgName::REFRESH_RACE_UI, {});
    engine.Step(0.3);
    MsgDispatcher::SendMsg(nullptr, MsgName::REFRESH_RACE_UI, {});
    // Time now runs to 2.3 s after opening, more than a second after the last refresh too, so a
    // payment scheduled by any of the checks has had time to arrive.
    engine.Step(1.0);
    engine.Step(1.0);
    ASSERT_TRUE(RewardShown());
    EXPECT_EQ(DataManager::GetGold(), gold + 300);
    EXPECT_EQ(DataManager::GetBomb(), bombs + 2);
    EXPECT_EQ(CountEvent("moon_reward_get"), 1);

    // Shown again, with its row or without: it shows, it does not pay.
    DialogMgr::Instance().ShowDialog(DialogName::DialogRaceReward, {});
    DialogMgr::Instance().ShowDialog(DialogName::DialogRaceReward, {std::vector<std::string>{"1005_300"}});
    EXPECT_EQ(DataManager::GetGold(), gold + 300);

    // Closing starts a new race: the player starts again from the current level.
    auto* reward = dynamic_cast<DialogRaceReward*>(DialogMgr::Instance().current());
    ASSERT_NE(reward, nullptr);
    reward->Close();
    // PlayerPassed(10) had stored a start level of 30. The new race stores the current level, 40,
    // and progress is the difference between the two.
    EXPECT_EQ(Race().PlayerPassLevel(), 0);
    EXPECT_TRUE(Race().mAllPass.empty());
    // Long enough for a timer left from the old race to fire, which would reward the player a
    // second time.
    engine.StepSeconds(3);
    EXPECT_FALSE(RewardShown());
    EXPECT_EQ(DataManager::GetGold(), gold + 300);
}

TEST_F(RaceFixture, TheRewardShowsEveryItemAndGrantsOnlyTheGameItsOwnItems) {
    const int light = DataManager::GetLight();
    const int tickets = DataManager::GetTickets();
    // One entry of each sort: an item that is only shown, one without a separator, one whose
    // amount is not a number, and a valid one. The bad entries must not stop the valid one after
    // them.
    DialogMgr::Instance().ShowDialog(DialogName::DialogRaceReward,
                                     {std::vector<std::string>{"1007_1", "bad", "1002_x", "1002_3"}});
    DialogBase* reward = DialogMgr::Instance().current();
    ASSERT_NE(reward, nullptr);
    const platform::SceneObject* group = DynamicLoad::FindObject(*reward->skin(), "RewardGroup");
    std::vector<std::string> labels;
    for (platform::SceneObject* item : group->children())
        labels.push_back(DynamicLoad::FindObject(*item, "Text")->GetComponent<platform::Text>()->text());
    EXPECT_EQ(labels, (std::vector<std::string>{"x1", "x3"})) << "malformed entries are skipped";
    EXPECT_EQ(DataManager::GetLight(), light + 3);
    EXPECT_EQ(DataManager::GetTickets(), tickets) << "a ticket is shown, not granted";
    EXPECT_TRUE(log.Contains("\"bad\" is not an item id and an amount"));

    // An empty std::any stands for a null argument, which is reported in the log instead of being
    // read as a list.
    DialogMgr::Instance().ShowDialog(DialogName::DialogRaceReward, {std::any()});
    EXPECT_TRUE(log.Contains("rewards = null"));
}

TEST_F(RaceFixture, RowsMoveEachMinuteAndThreeThroughStartANewRace) {
    Race().CheckAIOver();
    Race().SetPassTime(TimeUtils::GetNowDateTime());
    DialogRace* dialog = OpenRace();
    ASSERT_NE(dialog, nullptr);
    // Four rivals and the player; the loops below index the rows by key.
    ASSERT_EQ(dialog->rows().size(), 5u);
    // A missing row becomes -1, so it shows up as a mismatch in the comparison instead of a null
    // dereference.
    const auto levels = [dialog] {
        std::vector<int> out;
        for (const auto& row : dialog->rows()) out.push_back(row ? row->level : -1);
        return out;
    };
    EXPECT_EQ(levels(), (std::vector<int>{0, 0, 0, 0, 0}));
    // Rows are addressed by key, and RivalIndex closes the gap left by the player's key 2: keys 0,
    // 1, 3 and 4 are rivals 0, 1, 2 and 3. Mixing up the two numberings would give the rows after
    // the player the wrong name.
    for (int key : {0, 1, 2, 3, 4}) {
        const RaceItem& row = *dialog->rows()[key];
        const bool me = key == RaceRules::kPlayerKey;
        EXPECT_EQ(row.mName->text(), me ? "You" : Race().aiInfoClasses[RaceRules::RivalIndex(key)].name)
            << key;
        EXPECT_EQ(row.mName->color(), ColorUtil::GetColorByHax(me ? "#FDEF0C" : "#FFFFFF")) << key;
        EXPECT_EQ(row.mHandle->sprite(), row.mShips[me ? 0 : 1]) << key;
    }
    // Twelve minutes hold two full steps of 5 minutes, four of 3, one of 8 and one of 12, so the
    // configured rivals have moved but none has reached the goal of 10.
    engine.Step(12 * 60.0);
    std::vector<int> expected;
    // Taken from the manager key by key, so the check holds in whatever order the rivals were
    // drawn; key 2 is the player, who has not moved.
    for (int key : {0, 1, 2, 3, 4})
        expected.push_back(key == 2 ? 0 : Race().AiPassLevel(RaceRules::RivalIndex(key)));
    EXPECT_EQ(levels(), expected);
    // Without this, the comparison above would also pass with every row still at zero.
    EXPECT_GT(Race().AiPassLevel(0) + Race().AiPassLevel(1) + Race().AiPassLevel(2) + Race().AiPassLevel(3),
              0);

    // At 48 minutes the rivals of 5 and 3 minutes a level and the one of 12 minutes for 3 levels are
    // through: three, so a new race starts with the rivals' clock at now.
    engine.Step(36 * 60.0);
    EXPECT_TRUE(Race().mAllPass.empty()) << "the race started again";
    // The rivals are placed by the time since this value, so setting it to now sends them back to
    // zero.
    EXPECT_EQ(ProfileMgr::GetInt(RaceManager::kPassTimeKey), static_cast<int>(TimeUtils::GetNowUnixTime()));
    EXPECT_EQ(levels(), (std::vector<int>{0, 0, 0, 0, 0}));
}

TEST_F(RaceFixture, AGoalOfZeroKeepsTheRaceClosedAndNeverPaysNorRestarts) {
    Configure([](CommConfigBean& config) { config.RaceStart.PassLevel.clear(); });
    // Without goal rows the goal is 0, a value that every racer has reached from the start unless
    // it is treated as no goal.
    EXPECT_FALSE(Race().IsUnlockRace());
    Race().CheckAIOver();
    // The stored text serves as a fingerprint: a restart would draw the rivals again and overwrite
    // it.
    const std::string race = ProfileMgr::GetString(RaceManager::kAiPassInfoKey);
    const int gold = DataManager::GetGold();
    ASSERT_NE(OpenRace(), nullptr);
    // Each step is one full tick of the race, so the check for finished racers gets several
    // chances to go wrong.
    for (int minute = 0; minute < 3; ++minute) engine.Step(60.0);
    EXPECT_FALSE(RewardShown());
    EXPECT_EQ(DataManager::GetGold(), gold);
    EXPECT_TRUE(Race().mAllPass.empty());
    EXPECT_EQ(ProfileMgr::GetString(RaceManager::kAiPassInfoKey), race) << "no restart on every tick";
}

TEST_F(RaceFixture, TheStartDialogCountsDownAndLeadsIntoTheRaceWithItsArguments) {
    int calls = 0;
    // Computes the countdown before the dialog exists. From the 15th at 15:00 to the 18th at 00:00
    // there are 57 hours, which is 2d9h.
    Main::CurrentServices().PrepareStartScreen(ToString(DialogName::DialogRaceStart));
    EXPECT_EQ(Race().countdownShow, "2d9h");
    // The callback is wrapped in std::function<void()> because it travels in a std::any, and
    // any_cast matches the exact type; a bare lambda would not be recognised.
    DialogMgr::Instance().ShowDialog(DialogName::DialogRaceStart,
                                     {true, std::function<void()>([&calls] { ++calls; })});
    engine.StepSeconds(1);
    DialogBase* invite = DialogMgr::Instance().current();
    ASSERT_NE(invite, nullptr);
    const auto* countdown =
        DynamicLoad::FindObject(*invite->skin(), "Text_Countdown")->GetComponent<platform::Text>();
    EXPECT_EQ(countdown->text(), "2d9h");
    engine.Step(3 * 3600.0);  // the manager's minute tick, then the dialog's
    engine.Step(60.0);
    // About 3 hours and 1 minute have passed, which leaves 2 days, 5 hours and nearly 59 minutes;
    // the minutes are not shown beside days.
    EXPECT_EQ(countdown->text(), "2d5h");

    invite->OnClick(DynamicLoad::FindObject(*invite->skin(), "Btn_Start")->transform());
    EXPECT_EQ(LastEventOf("moon_click").value("moon_type", ""), "Btn_Start");
    auto* race = dynamic_cast<DialogRace*>(DialogMgr::Instance().current());
    ASSERT_NE(race, nullptr);
    EXPECT_EQ(ProfileMgr::GetInt(RaceManager::kPassTimeKey), static_cast<int>(TimeUtils::GetNowUnixTime()))
        << "isInitPassTime starts the rivals' clock";
    engine.StepSeconds(1);
    // The counter belongs to the callback given to the start dialog, so a count of 1 shows that
    // the race dialog received it and ran it on closing.
    race->OnClick(DynamicLoad::FindObject(*race->skin(), "Btn_Close")->transform());
    EXPECT_EQ(calls, 1) << "the callback went along";
}

TEST_F(RaceFixture, TheHomeShowsTheRaceButtonOnlyWhileOpenWithThePlayersPlace) {
    Open(false);
    MapListViewMgr* home = Home();
    ASSERT_NE(home, nullptr);
    Race().CheckAIOver();
    // Twenty minutes give the rivals of speed 5, 3, 8 and 12 progress of 8, 6, 2 and 3, while the
    // player has 3. The player is therefore neither first nor last, and a rank fixed at either end
    // would be noticed.
    Race().SetPassTime(TimeUtils::GetNowDateTime() - std::chrono::minutes(20));
    PlayerPassed(3);
    home->CheckShowRace();
    EXPECT_TRUE(Shown("Btn_Racing"));
    EXPECT_TRUE(home->IsEnterRace);
    // The default here is true, so false proves that showing the button stored the change.
    EXPECT_FALSE(ProfileMgr::GetBoolean(RaceManager::kFirstRaceKey, true)) << "the first race is seen";
    const std::vector<int> places = Race().Places();
    const auto player = std::ranges::find(places, RaceRules::kPlayerKey);
    ASSERT_NE(player, places.end());
    // The position in the list counts from 0, the rank on the button from 1.
    EXPECT_EQ(Element("Text_Rank")->GetComponent<platform::Text>()->text(),
              std::to_string(player - places.begin() + 1));
    EXPECT_EQ(Element("Text_Race")->GetComponent<platform::Text>()->text(), Race().countdownShow);

    // A race of two rivals has no racers under the keys beyond them.
    Configure([](CommConfigBean& config) { config.RaceStart.AiPassLevels.resize(2); });
    Race().ResetRace(true);
    // Entries from the race of four rivals would otherwise remain and hide whether the update adds
    // keys 3 and 4.
    Race().mAllCurRanks.clear();
    home->CheckRaceLevel(false);
    std::vector<int> keys;
    for (const auto& [key, progress] : Race().mAllCurRanks) keys.push_back(key);
    // Keys 0 and 1 are the two rivals and 2 is still the player.
    EXPECT_EQ(keys, (std::vector<int>{0, 1, 2}));

    Configure([](CommConfigBean& config) { config.RaceStart.Control = false; });
    Open(false);
    Home()->CheckShowRace();
    EXPECT_FALSE(Shown("Btn_Racing"));
}

// The race's debug options: the window as dates (reading stores it), its start deleted and set to
// now, a new race and the seconds mode.
TEST_F(RaceFixture, TheDebugOptionsShowAndResetTheRaceWindow) {
    // The options must be registered before they can be looked up by name below.
    DebugOptions::InitConsole();
    platform::DebugConsole& console = platform::DebugConsole::Current();
    // Reading a value runs the option's getter, which can create and store the window; the order
    // of the reads therefore matters. Find is dereferenced unchecked, so the name has to be
    // registered.
    const auto value = [&](const char* name) {
        return platform::DebugConsole::ValueText(*console.Find(name));
    };
    // A stored 0 counts as having no window.
    ProfileMgr::SaveInt(RaceManager::kUnlockTimeKey, 0);
    ProfileMgr::SaveInt(RaceManager::kOverTimeKey, 0);

    const std::string start = value("RaceUnlockTime");
    const std::string end = value("ActiveOverTime");
    EXPECT_EQ(start, "2025-03-15 15:00:00") << "absent: the window starts now";
    // The dates are zero-padded from the year down and equally long, so comparing the texts orders
    // them in time.
    EXPECT_GT(end, start);
    EXPECT_EQ(end.size(), start.size());
    EXPECT_NE(ProfileMgr::GetInt(RaceManager::kUnlockTimeKey), 0) << "reading stored the start";
    EXPECT_NE(ProfileMgr::GetInt(RaceManager::kOverTimeKey), 0);

    ASSERT_TRUE(console.Press("DeleteActiveTime").ok());
    EXPECT_FALSE(ProfileMgr::HasKey(RaceManager::kUnlockTimeKey));
    // Moves to another date so that a start set to now cannot be confused with the one deleted
    // before.
    RunClockFrom(Local(2025, 3, 16, 9, 30));
    ASSERT_TRUE(console.Press("InitActiveTime").ok());
    EXPECT_EQ(value("RaceUnlockTime"), "2025-03-16 09:30:00");

    ASSERT_TRUE(console.Press("Reset").ok());
    EXPECT_EQ(RaceManager::Instance().aiInfoClasses.size(), 4u);
    // Compared in whole seconds, the precision in which the pass time is stored.
    EXPECT_EQ(TimeUtils::DateTime2Unix(RaceManager::Instance().PassTime()), TimeUtils::GetNowUnixTime());
    for (const char* button : {"GetRacePassLevel", "StartCountdown", "GetNames"})
        EXPECT_TRUE(console.Press(button).ok()) << button;

    // The mode changes the tick of the race as well as the rivals' pace, so the dialog keeps up
    // with rivals that move by the second.
    ASSERT_TRUE(console.Set("IsRaceDebug", "true").ok());
    EXPECT_EQ(RaceManager::TickSeconds(), 1);
    ASSERT_TRUE(console.Set("IsRaceDebug", "false").ok());
    EXPECT_EQ(RaceManager::TickSeconds(), 60);
}

}  // namespace
