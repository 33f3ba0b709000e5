/*
 * Exercises DailyChallengeManager: the five-stage record drawn for each day, the tickets that pay
 * for a start, the rewards after stages 2, 4 and 5, the guide, and the countdown to the next day.
 * ChallengeRunsTest replays whole runs over one preference store by rebuilding the managers and
 * moving the clock. ChallengeFixture instead keeps one run and records dialogs, panels, ads and
 * events, so a test can follow a call from the manager to what it opened. Both replace the clock
 * before booking the day with saveCreateTime, since the day decides whether stored progress still
 * counts.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "HomeFixture.h"
#include "board/GameSetting.h"
#include "board/GlobalData.h"
#include "data/player/DataManager.h"
#include "data/tables/DailyChallengeConfig.h"
#include "data/tables/DailyChallengeRewardConfig.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/TimeUtils.h"
#include "framework/text/LanguageManager.h"
#include "meta/DailyChallengeManager.h"
#include "meta/MapListCard.h"
#include "platform/android/AndroidDevice.h"
#include "platform/json/Json.h"
#include "platform/ui/Text.h"
#include "screens/AdServices.h"
#include "shell/DebugOptions.h"
#include "tests/data/FixtureResources.h"
#include "tests/framework/LocalInstant.h"

namespace {

using std::chrono::system_clock;

DailyChallengeManager& Challenge() {
    return DailyChallengeManager::Instance();
}

std::string Stored() {
    // The placeholder separates a record that was never stored from one stored as an empty string;
    // neither parses as JSON.
    return DataManager::DailyChallengeLevelData().value_or("<absent>");
}

// The stored record is five stages in order, each level from its stage's table row.
void ExpectValidRecord() {
    ChallengeMainData day;
    ASSERT_TRUE(platform::FromJsonText(Stored(), day)) << Stored();
    ASSERT_EQ(day.datas.size(), 5u);
    for (int stage = 1; stage <= 5; ++stage) {
        const ChallengeLevelData& entry = day.datas[static_cast<size_t>(stage - 1)];
        float time = 0;
        const auto levels = DailyChallengeConfig::GetLevelsById(stage, time);
        ASSERT_TRUE(levels);
        EXPECT_EQ(entry.id, stage);
        // The level is drawn from the row's list, so only membership can be checked; the time is a
        // single value per row and must match.
        EXPECT_NE(std::find(levels->begin(), levels->end(), entry.levelId), levels->end()) << entry.levelId;
        EXPECT_FLOAT_EQ(entry.time, time);
    }
}

// Runs of the game on one preference store: each run starts with fresh managers and the start-up's
// day bookkeeping at its own clock.
struct ChallengeRunsTest : FreshEngine, ::testing::Test {
    system_clock::time_point now;

    ChallengeRunsTest() {
        // The lambda reads the member at each call, so assigning now moves the game's clock
        // without installing another.
        TimeUtils::SetClock([this] { return now; });
    }
    void StartRun(system_clock::time_point at) {
        // The managers are dropped first so that nothing they hold in memory survives; the clock
        // must move before saveCreateTime, which books the day it reads.
        ResetSingletons();
        now = at;
        DataManager::saveCreateTime();
    }
};

struct DayCase {
    const char* name;
    bool nextDay;            // the later run is on the next day
    bool dayFirstRunReads;   // the next day's first run reads the challenge
    const char* corruption;  // written over the record before the later run; null keeps it
    int stage;               // the stage the later run reads
    bool kept;               // the record and the reward flag are yesterday's / this morning's
};

class ChallengeDayTest : public ChallengeRunsTest, public ::testing::WithParamInterface<DayCase> {};

TEST_P(ChallengeDayTest, TheDayTable) {
    const DayCase& c = GetParam();
    StartRun(Local(2026, 3, 10, 10));
    ASSERT_EQ(Challenge().curChallengeLevel(), 1);
    Challenge().ChallengeWin();
    Challenge().ChallengeWin();  // stage 2: a reward waits
    ASSERT_EQ(Challenge().curChallengeLevel(), 3);
    ASSERT_TRUE(DataManager::IsReceiveChallengeReward());
    const std::string morning = Stored();
    // Only the record is overwritten. The stage and the reward flag are stored apart from it,
    // which is why the empty and the corrupt case still expect stage 3 and a kept flag.
    if (c.corruption) DataManager::SetDailyChallengeLevelData(c.corruption);

    if (c.nextDay) {
        // This run books the new day. When it does not read the challenge, the noon run must still
        // notice that the stored progress belongs to yesterday.
        StartRun(Local(2026, 3, 11, 8));
        if (c.dayFirstRunReads) {
            EXPECT_EQ(Challenge().curChallengeLevel(), 1);
        }
        StartRun(Local(2026, 3, 11, 12));
    } else {
        StartRun(Local(2026, 3, 10, 18));
    }
    EXPECT_EQ(Challenge().curChallengeLevel(), c.stage) << c.name;
    Challenge().GetData();
    EXPECT_EQ(DataManager::IsReceiveChallengeReward(), c.kept) << c.name;
    EXPECT_FALSE(Challenge().IsCustomsClearance());
    // An untouched record must survive byte for byte; a replaced one may hold other levels, so it
    // is only checked against the table.
    if (c.kept && !c.corruption) {
        EXPECT_EQ(Stored(), morning) << c.name;
    } else {
        ExpectValidRecord();
    }
    // The draw day is kept as midnight of that day, month first, whatever the hour of the run.
    EXPECT_EQ(DataManager::DailyChallengeDrawDay(),
              c.nextDay ? "03/11/2026 00:00:00" : "03/10/2026 00:00:00");
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ChallengeDayTest,
    ::testing::Values(DayCase{"a later start that day", false, false, nullptr, 3, true},
                      DayCase{"a new day's first start", true, true, nullptr, 1, false},
                      DayCase{"a new day whose first run never read it", true, false, nullptr, 1, false},
                      DayCase{"an empty record", false, false, "", 3, true},
                      DayCase{"a corrupt record", false, false, "{\"datas\": [oops", 3, true}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so "an
        // empty record" becomes an_empty_record.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(ChallengeRunsTest, TheRecordIsTheStagesUnderDatasWithFractionalTimes) {
    StartRun(Local(2026, 3, 10, 10));
    Challenge().GetData();
    ExpectValidRecord();
    const platform::Json record = platform::Json::parse(Stored());
    ASSERT_TRUE(record.contains("datas"));
    EXPECT_EQ(record.size(), 1u);
    const std::string text = Stored();
    // A whole number of seconds must keep its fraction: 8 is written as 8.0, with no space after
    // the colon.
    EXPECT_NE(text.find("\"time\":8.0"), std::string::npos) << text;
}

// A table whose third row holds no level number.
struct ChallengeBadTableTest : ChallengeRunsTest {
    FixtureResources resources;

    ChallengeBadTableTest() {
        // The text x;;y holds no number in any of its parts, while the other four rows are valid,
        // so one bad row is enough to leave the day without a record.
        resources.Write("Data/DailyChallengeConfig", R"({"datas": [
            {"Id": 1, "Levels": "301", "Time": 8.0}, {"Id": 2, "Levels": "311", "Time": 7.0},
            {"Id": 3, "Levels": "x;;y", "Time": 6.0}, {"Id": 4, "Levels": "331", "Time": 6.0},
            {"Id": 5, "Levels": "341", "Time": 5.0}]})");
        // Loads the table from the resource just written, so it must follow the write.
        DailyChallengeConfig::Init();
    }
};

TEST_F(ChallengeBadTableTest, ARowWithoutANumberStoresNoRecordAndNothingStartsOrSpendsATicket) {
    StartRun(Local(2026, 3, 10, 10));
    // This fixture does not build on HomeFixture, so the switch, the level and the tickets are set
    // here by hand; otherwise a refusal could come from a locked feature and not from the bad row.
    CommConfigBean config = DataManager::CommConfig();
    config.DailyChallenge = true;
    DataManager::SetCommConfig(config);
    UserNetInfo info = CommHttpManager::GetUserInfo();
    info.CurrentLevel = 30;
    CommHttpManager::SaveUserInfo(info, false);
    DataManager::SetTickets(2, false);

    EXPECT_EQ(Challenge().GetCurChallengeLevel(), 0);
    EXPECT_EQ(DataManager::DailyChallengeLevelData(), "");
    EXPECT_TRUE(Challenge().GetData().datas.empty());
    int ran = 0;
    Challenge().EnterChallengeLevel(-1, [&] { ++ran; });
    Challenge().OnClickRestart([&] { ++ran; });
    Challenge().OnClickNextLevel([&] { ++ran; });
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(DataManager::GetTickets(), 2);
    // The refusal comes before the flag is set, unlike a refusal for lack of tickets, which leaves
    // it true.
    EXPECT_FALSE(Challenge().IsAutoChanllenge);
    EXPECT_FALSE(PanelMgr::Instance().isShowPanel(PanelName::PanelGame));
}

// ---- The rules over the home's fixture: dialogs, panels and events recorded. ----

class StandInPanel : public PanelBase {
  public:
    std::vector<HomeOpened>* opened = nullptr;
    void OnInitSkinFront() override { SetMainSkinPath("Panel/PanelDemo"); }
    void OnInit(std::vector<std::any> args) override {
        opened->push_back({gameObject().name(), args});
        PanelBase::OnInit(std::move(args));
    }
};

struct ChallengeFixture : HomeFixture {
    std::vector<HomeOpened> panels;
    std::vector<Reward> adRequests;
    system_clock::time_point now = Local(2026, 3, 10, 10);

    ChallengeFixture() {
        TimeUtils::SetClock([this] { return now; });
        for (DialogName name : {DialogName::DialogTicketBuy, DialogName::DialogDailyChallengeGuide}) {
            DialogMgr::Instance().RegisterDialog(
                std::string(ToString(name)), [this](platform::SceneObject& object) -> DialogBase* {
                    auto* dialog = object.AddComponent<HomeRecordingDialog>();
                    dialog->opened = &dialogs;
                    return dialog;
                });
        }
        PanelMgr::Instance().RegisterPanel(std::string(ToString(PanelName::PanelGame)),
                                           [this](platform::SceneObject& object) -> PanelBase* {
                                               auto* panel = object.AddComponent<StandInPanel>();
                                               panel->opened = &panels;
                                               return panel;
                                           });
        AdServices ads;
        ads.ShowRv = [this](const Reward& reward, AdServices::RewardCallback cb) {
            adRequests.push_back(reward);
            if (cb) cb(reward);
        };
        AdServices::Set(std::move(ads));
        Configure([](CommConfigBean& config) { config.DailyChallenge = true; });
        SetLevel(30);
        // Booked after the clock is replaced, so the day is 10 March 2026 and not the machine's
        // date.
        DataManager::saveCreateTime();
    }
    // The ad service is global and its lambda holds this fixture, so it must be replaced before
    // the fixture is gone.
    ~ChallengeFixture() override { AdServices::Set({}); }
};

TEST_F(ChallengeFixture, StagesOneToSixWithLosses) {
    struct Cleared : IMsgReceiver {
        int count = 0;
    } cleared;
    // The handler writes to a local, so it is cancelled once the stages are played, before cleared
    // leaves scope.
    MsgDispatcher::RegisterMsg(&cleared, "MSG_DAILY_CHALLENGE_WIN_CUSTOMS_CLEARANCE",
                               [&](const VoidDelegate::Params&) { ++cleared.count; });
    const ChallengeMainData day = Challenge().GetData();
    ASSERT_EQ(day.datas.size(), 5u);
    GlobalData::LevelTimeConsuming = -3;
    for (int stage = 1; stage <= 5; ++stage) {
        EXPECT_EQ(Challenge().GetCurChallengeLevel(), day.datas[static_cast<size_t>(stage - 1)].levelId);
        EXPECT_FLOAT_EQ(Challenge().GetCurTime(), day.datas[static_cast<size_t>(stage - 1)].time);
        EXPECT_EQ(Challenge().GetChallengeLevelById(stage),
                  day.datas[static_cast<size_t>(stage - 1)].levelId);
        // Type 2 reports a loss. It is sent before the win on every stage to show that losing
        // costs no progress.
        Challenge().SendTgaBattleFinish(2);
        const platform::Json lost = LastEventOf("daily_battle_finish");
        EXPECT_EQ(lost["game_finish_type"], 2);
        EXPECT_EQ(lost["game_level"], stage);
        EXPECT_EQ(lost["game_first"], stage == 1 ? 1 : 0);
        // The key ends in a space, as does Reward_Pool below, and the lookups must spell it that
        // way.
        EXPECT_EQ(lost["game_time "], 0.0) << "a negative play time reads as 0";
        EXPECT_EQ(lost["Reward_Pool "], "");
        EXPECT_EQ(Challenge().curChallengeLevel(), stage) << "a loss keeps the stage";
        Challenge().ChallengeWin();
        EXPECT_EQ(LastEventOf("daily_battle_finish")["game_level"], stage) << "sent before the stage moves";
        // Set by the win of stage 2 and not cleared here, because nothing in the loop draws the
        // reward; so it also reads true after stage 3.
        EXPECT_EQ(DataManager::IsReceiveChallengeReward(), stage >= 2) << stage;
        EXPECT_EQ(Challenge().lastChallengLevel(), stage);
    }
    GlobalData::LevelTimeConsuming = 0;
    // Six is one past the last stage and stands for a cleared day; it has no level, so the level
    // reads 0 and the time falls back to the default.
    EXPECT_EQ(Challenge().curChallengeLevel(), 6);
    EXPECT_TRUE(Challenge().IsCustomsClearance());
    EXPECT_EQ(cleared.count, 1);
    EXPECT_EQ(Challenge().GetCurChallengeLevel(), 0);
    EXPECT_FLOAT_EQ(Challenge().GetCurTime(), DailyChallengeManager::kDefaultTime);
    MsgDispatcher::CancelLogicMsg(&cleared, "MSG_DAILY_CHALLENGE_WIN_CUSTOMS_CLEARANCE");

    DataManager::SetTickets(3, false);
    Challenge().EnterChallengeLevel(-1, [] { FAIL() << "all cleared: nothing starts"; });
    Challenge().OpenStartDialog();
    EXPECT_EQ(CountDialog(DialogName::DialogStartGame), 0);
    EXPECT_EQ(Toasts(), std::vector<std::string>{LanguageManager::GetStr(1314, {Challenge().countDownInfo})});
    EXPECT_EQ(DataManager::GetTickets(), 3);

    Challenge().Reset();
    EXPECT_EQ(Challenge().curChallengeLevel(), 1);
    EXPECT_FALSE(Challenge().IsCustomsClearance());
    EXPECT_FALSE(DataManager::IsReceiveChallengeReward());
}

enum class Call { Enter, Restart, Next };
enum class Outcome { Spent, Toast1255, TicketDialog };

struct TicketCase {
    Call call;
    int tickets;
    int goldOverPrice;  // gold minus the ticket price
    Outcome outcome;
};

class ChallengeTicketTest : public ChallengeFixture, public ::testing::WithParamInterface<TicketCase> {};

TEST_P(ChallengeTicketTest, TheTicketTable) {
    const TicketCase& c = GetParam();
    DataManager::SetTickets(c.tickets, false);
    // A value of -1 leaves the player one gold short of a ticket, and 0 leaves exactly the price,
    // which counts as enough.
    DataManager::SetGold(GameSetting::Ins().ticketCast + c.goldOverPrice, false);
    // Read before the call so it can be compared with what the panel receives. It must be above 0,
    // because a day without a level starts nothing whatever the tickets.
    const int level = Challenge().GetCurChallengeLevel();
    ASSERT_GT(level, 0);
    int ran = 0;
    const std::function<void()> cb = [&] { ++ran; };
    switch (c.call) {
        case Call::Enter:
            Challenge().EnterChallengeLevel(-1, cb);
            EXPECT_TRUE(Challenge().IsAutoChanllenge) << "set with or without a ticket";
            break;
        case Call::Restart:
            Challenge().OnClickRestart(cb);
            break;
        case Call::Next:
            Challenge().OnClickNextLevel(cb);
            break;
    }
    const bool spent = c.outcome == Outcome::Spent;
    EXPECT_EQ(ran, spent ? 1 : 0);
    EXPECT_EQ(DataManager::GetTickets(), spent ? c.tickets - 1 : c.tickets);
    EXPECT_EQ(Toasts().size(), c.outcome == Outcome::Toast1255 ? 1u : 0u);
    if (c.outcome == Outcome::Toast1255) {
        EXPECT_EQ(Toasts().front(), LanguageManager::GetStr(1255));
    }
    EXPECT_EQ(CountDialog(DialogName::DialogTicketBuy), c.outcome == Outcome::TicketDialog ? 1 : 0);
    // Restart and Next run their callback without opening the panel; only Enter opens it itself.
    const bool entered = spent && c.call == Call::Enter;
    ASSERT_EQ(panels.size(), entered ? 1u : 0u);
    if (entered) {
        EXPECT_EQ(std::any_cast<int>(panels[0].args.at(0)), level);
        EXPECT_EQ(std::any_cast<int>(panels[0].args.at(1)), 1);
    }
}

// With no ticket, Enter offers the purchase dialog whatever the gold, while Restart and Next do so
// only when the gold covers the price and otherwise show toast 1255. One ticket is enough for a
// start even with too little gold.
INSTANTIATE_TEST_SUITE_P(Tickets, ChallengeTicketTest,
                         ::testing::Values(TicketCase{Call::Enter, 1, -1, Outcome::Spent},
                                           TicketCase{Call::Enter, 0, -1, Outcome::TicketDialog},
                                           TicketCase{Call::Enter, 0, 0, Outcome::TicketDialog},
                                           TicketCase{Call::Restart, 1, -1, Outcome::Spent},
                                           TicketCase{Call::Restart, 0, -1, Outcome::Toast1255},
                                           TicketCase{Call::Restart, 0, 0, Outcome::TicketDialog},
                                           TicketCase{Call::Next, 1, 0, Outcome::Spent},
                                           TicketCase{Call::Next, 0, -1, Outcome::Toast1255},
                                           TicketCase{Call::Next, 0, 0, Outcome::TicketDialog}));

TEST_F(ChallengeFixture, TheStartDialogEntersTheStageAndClosesBoth) {
    DataManager::SetTickets(1, false);
    DataManager::SetIsShowChallengeGuide(true);
    Challenge().OpenChallenge();
    Challenge().OpenStartDialog();
    const HomeOpened* start = LastDialog(DialogName::DialogStartGame);
    ASSERT_NE(start, nullptr);
    // any_cast needs the exact stored type, so a change to how the manager passes these arguments
    // makes the cast throw.
    const auto card = std::any_cast<std::shared_ptr<MapListCard>>(start->args.at(0));
    EXPECT_EQ(card->levelNetInfo.level, 1);
    EXPECT_GT(card->NumBubbles, 0);
    EXPECT_TRUE(std::any_cast<bool>(start->args.at(1)));
    bool closed = false;
    // The third argument is what starts the stage. It takes the dialog's close action in a
    // std::any, which must hold a std::function<void()>: a bare lambda would be stored as its own
    // type and could not be cast back.
    std::any_cast<std::function<void(std::any)>>(start->args.at(2))(
        std::function<void()>([&] { closed = true; }));
    EXPECT_TRUE(closed);
    EXPECT_EQ(panels.size(), 1u);
    EXPECT_EQ(DataManager::GetTickets(), 0);
    EXPECT_EQ(CountDialog(DialogName::DialogDailyChallengeGuide), 0) << "the tutorial was done";
}

TEST_F(ChallengeFixture, TheStartDialogLeadsANewPlayerWithATicketThroughTheGuide) {
    DataManager::SetTickets(1, false);
    Challenge().OpenStartDialog();
    const HomeOpened* guide = LastDialog(DialogName::DialogDailyChallengeGuide);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(std::any_cast<int>(guide->args.at(1)), 3);
    EXPECT_FLOAT_EQ(std::any_cast<float>(guide->args.at(5)), 321.0f);
    EXPECT_EQ(std::any_cast<int>(guide->args.at(6)), static_cast<int>(ChallengeGuideType::Guide3));
    // Runs the action handed to the guide, which enters the stage and opens the panel just as the
    // start dialog's callback does.
    std::any_cast<std::function<void()>>(guide->args.at(3))();
    EXPECT_EQ(panels.size(), 1u);
}

TEST_F(ChallengeFixture, TheFirstClickIsReportedOnceEver) {
    DataManager::SetTickets(0, false);
    Challenge().EnterChallengeLevel(-1, {});
    Challenge().ExitChallenge();
    EXPECT_FALSE(Challenge().IsAutoChanllenge) << "the close clears it";
    Challenge().EnterChallengeLevel(-1, {});
    EXPECT_EQ(CountEvent("daily_battle_click"), 1);
    EXPECT_EQ(LastEventOf("daily_battle_click")["click_type"], 1);

    Challenge().OpenChallenge();
    Challenge().OpenChallenge();
    EXPECT_EQ(CountEvent("daily_battle_show"), 0) << "the first-use flag was spent by the click";
    EXPECT_EQ(CountEvent("daily_battle_page_show"), 2);
}

TEST_F(ChallengeFixture, AFirstCloseIsTheOnceEverClick) {
    Challenge().OpenChallenge();
    Challenge().ExitChallenge();
    // The second close adds nothing to the count. Opening first does not use up the click report,
    // whereas in the test above a click first used up the show report. Click type 2 is the close,
    // where entering reports 1.
    Challenge().ExitChallenge();
    EXPECT_EQ(CountEvent("daily_battle_show"), 1);
    EXPECT_EQ(CountEvent("daily_battle_click"), 1);
    EXPECT_EQ(LastEventOf("daily_battle_click")["click_type"], 2);
}

TEST_F(ChallengeFixture, TheFirstTwoGuideStepsLeadFromTheChallengeToTheStartDialog) {
    Challenge().ShowGuide1();
    ASSERT_EQ(CountDialog(DialogName::DialogDailyChallenge), 1);
    // 0.4 seconds stays short of the half-second delay, and the further 0.2 brings the total to
    // 0.6, past it.
    engine.StepSeconds(0.4);
    EXPECT_EQ(CountDialog(DialogName::DialogDailyChallengeGuide), 0) << "half a second later";
    engine.StepSeconds(0.2);
    const HomeOpened* guide = LastDialog(DialogName::DialogDailyChallengeGuide);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(std::any_cast<int>(guide->args.at(1)), 2);
    EXPECT_FLOAT_EQ(std::any_cast<float>(guide->args.at(5)), -211.0f);
    EXPECT_EQ(std::any_cast<int>(guide->args.at(6)), static_cast<int>(ChallengeGuideType::Guide2));
    std::any_cast<std::function<void()>>(guide->args.at(3))();
    EXPECT_EQ(CountDialog(DialogName::DialogStartGame), 1);
}

TEST_F(ChallengeFixture, LookupsAndOpenersByName) {
    EXPECT_NE(Challenge().GetSprite("ic_prop_ticket"), nullptr);
    EXPECT_EQ(Challenge().GetSprite("no such icon"), nullptr);
    ASSERT_NE(Challenge().GetPropsConfigById(1007), nullptr);
    // Follows the path from an item id through its table row to the icon sprite, so an icon name
    // in that row with no sprite fails here.
    EXPECT_NE(Challenge().GetSprite(Challenge().GetPropsConfigById(1007)->Icon), nullptr);
    EXPECT_EQ(Challenge().GetChallengeLevelById(6), 0) << "no sixth stage";
    Challenge().BuyGold();
    EXPECT_EQ(CountDialog(DialogName::DialogShop), 1);
    Configure([](CommConfigBean& config) { config.DailyChallenge = false; });
    Challenge().OpenTicketDialog();
    EXPECT_EQ(CountDialog(DialogName::DialogTicketBuy), 0) << "switched off";
}

struct RewardCase {
    int wonStages;  // stages won before the home draws
    int type;       // the reward class drawn, 0 for none
};

class ChallengeRewardTest : public ChallengeFixture, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(ChallengeRewardTest, StagesTwoFourFiveDrawTheirClass) {
    // The draw depends on the last stage won. After three wins that is stage 3, which has no
    // reward, so the flag raised at stage 2 stays up and no dialog opens.
    for (int i = 0; i < GetParam().wonStages; ++i) Challenge().ChallengeWin();
    Challenge().ChallengeReward();
    Challenge().ShowDailyRwardPanel();
    if (GetParam().type == 0) {
        EXPECT_EQ(CountDialog(DialogName::DialogDailyClgReward), 0);
        EXPECT_TRUE(DataManager::IsReceiveChallengeReward()) << "the flag waits";
        return;
    }
    const HomeOpened* shown = LastDialog(DialogName::DialogDailyClgReward);
    ASSERT_NE(shown, nullptr);
    const auto list = std::any_cast<std::vector<ChallengeRewardData>>(shown->args.at(0));
    const std::string drawn = platform::ToJsonText(list);
    EXPECT_EQ(drawn, platform::ToJsonText(Challenge().lastChallengeRewards));
    bool fromClass = false;
    // The draw may pick any row of the class, so one matching row is enough.
    for (const DailyChallengeRewardConfig& row : DailyChallengeRewardConfig::Datas())
        fromClass |= row.type == GetParam().type &&
                     platform::ToJsonText(ReadRewardEntries(row.reward, "test")) == drawn;
    EXPECT_TRUE(fromClass);
}

INSTANTIATE_TEST_SUITE_P(Rewards, ChallengeRewardTest,
                         ::testing::Values(RewardCase{2, 1}, RewardCase{4, 2}, RewardCase{5, 3},
                                           RewardCase{3, 0}));

TEST_F(ChallengeFixture, AListIsShownOnceAndNotAgainAfterANonRewardStage) {
    Challenge().ChallengeWin();
    Challenge().ChallengeWin();  // stage 2
    Challenge().ChallengeReward();
    Challenge().ShowDailyRwardPanel();
    Challenge().ShowDailyRwardPanel();
    EXPECT_EQ(CountDialog(DialogName::DialogDailyClgReward), 1);
    // A copy, to show below that the next stage leaves the list alone.
    const auto drawn = Challenge().lastChallengeRewards;
    ASSERT_FALSE(drawn.empty());

    Challenge().ChallengeWin();  // stage 3 before the home: no draw, nothing shown
    Challenge().ChallengeReward();
    Challenge().ShowDailyRwardPanel();
    EXPECT_EQ(CountDialog(DialogName::DialogDailyClgReward), 1);
    EXPECT_EQ(platform::ToJsonText(Challenge().lastChallengeRewards), platform::ToJsonText(drawn))
        << "kept for the finish report";
    Challenge().SendTgaBattleFinish(2);
    EXPECT_EQ(LastEventOf("daily_battle_finish")["Reward_Pool "], platform::ToJsonText(drawn));

    Challenge().ChallengeWin();  // stage 4
    Challenge().ChallengeReward();
    Challenge().ShowDailyRwardPanel();
    EXPECT_EQ(CountDialog(DialogName::DialogDailyClgReward), 2);
}

TEST_F(ChallengeFixture, TheDoubledClaimPaysEachAmountTwice) {
    // Set directly to have known amounts. The single claim pays 100 gold, 1 ticket and 2 bombs,
    // and leaves the list in place; the doubled one then pays 200, 2 and 4. Together that is 300,
    // 3 and 6.
    Challenge().lastChallengeRewards = {{1005, 100}, {1007, 1}, {1001, 2}};
    const int gold = DataManager::GetGold();
    const int tickets = DataManager::GetTickets();
    const int bombs = DataManager::GetBomb();
    Challenge().ReceiveReward(false);
    EXPECT_EQ(DataManager::GetGold(), gold + 100);
    Challenge().ReceiveReward(true);
    EXPECT_EQ(DataManager::GetGold(), gold + 300);
    EXPECT_EQ(DataManager::GetTickets(), tickets + 3);
    EXPECT_EQ(DataManager::GetBomb(), bombs + 6);
}

TEST_F(ChallengeFixture, TheVideoAsksForTheChallengePlacement) {
    int paid = 0;
    Challenge().ShowRv(1, [&](const Reward& reward) { paid += reward.Amount; });
    ASSERT_EQ(adRequests.size(), 1u);
    EXPECT_EQ(adRequests[0].Label, RewardLocation::DailyChallenge);
    EXPECT_EQ(paid, 1);
    AdServices::Set({});
    Challenge().ShowRv(1, [&](const Reward&) { ++paid; });  // no ad layer: nothing, no crash
    EXPECT_EQ(paid, 1);
}

// The countdown on a text owned by a host object, the device clock following the engine's.
struct CountDownFixture : ChallengeFixture {
    platform::SceneObject* host = nullptr;
    platform::Text* text = nullptr;
    system_clock::time_point start;

    void Begin(system_clock::time_point at) {
        start = at;
        // The engine time at the start is subtracted, so the clock begins at the given moment and
        // then advances with each engine step. The lambda reads start as a member, which lets a
        // test push the clock forward midway.
        const double base = engine.time().unscaledTime();
        TimeUtils::SetClock([this, base] {
            return start + std::chrono::duration_cast<system_clock::duration>(
                               std::chrono::duration<double>(engine.time().unscaledTime() - base));
        });
        host = engine.scene().Create("CountDownHost");
        text = host->AddComponent<platform::Text>();
        Challenge().StartCountDown(text, *host);
    }
    void ClearAll() {
        // Five wins clear the day, the state in which the countdown runs; without them the first
        // tick hides the text.
        for (int i = 0; i < 5; ++i) Challenge().ChallengeWin();
    }
};

TEST_F(CountDownFixture, AtTheLastSecondTheDayStartsAgainAndTheTextHides) {
    ClearAll();
    Begin(Local(2026, 3, 10, 23, 59, 57) + std::chrono::milliseconds(500));
    // Midnight is 2.5 seconds off at the start. The first tick leaves 1.5, shown as 1; the second
    // leaves 0.5, within the last second, and resets the day. The extra 0.05 makes sure the first
    // one-second tick falls inside the step.
    engine.StepSeconds(1.05);  // 23:59:58.5
    EXPECT_EQ(Challenge().countDownInfo, "00:00:01") << "shown cut to whole seconds";
    EXPECT_TRUE(Challenge().IsCustomsClearance()) << "a second and a half is more than the last second";
    engine.StepSeconds(1.0);  // 23:59:59.5
    EXPECT_EQ(Challenge().curChallengeLevel(), 1);
    EXPECT_FALSE(Challenge().IsCustomsClearance());
    // The text survives the reset tick; the next tick finds an uncleared day and hides it.
    EXPECT_TRUE(host->activeSelf());
    engine.StepSeconds(1.0);
    EXPECT_FALSE(host->activeSelf()) << "hidden on the tick after the reset";
    ExpectValidRecord();
}

TEST_F(CountDownFixture, AMissedTickPastMidnightStillResets) {
    ClearAll();
    Begin(Local(2026, 3, 10, 23, 59, 50));
    engine.StepSeconds(1.05);
    ASSERT_TRUE(Challenge().IsCustomsClearance());
    // The game stood still past midnight: the next tick comes after it.
    start += std::chrono::seconds(20);
    // The clock now reads about 00:00:12 on 11 March. The time left until the following midnight
    // is almost a whole day, so a check for the last second alone would miss the change of date.
    engine.StepSeconds(1.0);
    EXPECT_EQ(Challenge().curChallengeLevel(), 1);
    EXPECT_FALSE(Challenge().IsCustomsClearance());
    EXPECT_EQ(DataManager::DailyChallengeDrawDay(), "03/11/2026 00:00:00");
}

TEST_F(CountDownFixture, AnUnclearedDayHidesTheText) {
    Begin(Local(2026, 3, 10, 12));
    engine.StepSeconds(1.05);
    EXPECT_FALSE(host->activeSelf());
    EXPECT_EQ(Challenge().countDownInfo, "");
}

// The debug options drive the challenge through its manager: the reward of the stage before the
// current one, all stages cleared, a reset and the tutorial flag.
TEST_F(ChallengeFixture, TheDebugOptionsDrawClearAndResetTheChallenge) {
    DebugOptions& options = DebugOptions::Current();
    const struct {
        int stage;
        bool shown;  // the stage before carries a reward (2, 4, 5)
    } cases[] = {{1, false}, {2, false}, {3, true}, {4, false}, {5, true}, {6, true}};
    // The reward follows the stage before: at stage 3 stage 2 counts as just won and pays, while
    // at stage 4 stage 3 pays nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        ASSERT_GE(Challenge().curChallengeLevel(), 1) << "the day checked before the stage is set";
        DataManager::SetDailyChallengeLevel(c.stage);
        DataManager::SetIsReceiveChallengeReward(false);
        // Dialogs add up over the loop, so the difference is what this round opened.
        const int before = CountDialog(DialogName::DialogDailyClgReward);
        // Cleared so that a line from an earlier round cannot satisfy the check.
        log.Clear();
        options.RewardReceive();
        EXPECT_TRUE(DataManager::IsReceiveChallengeReward());
        EXPECT_EQ(CountDialog(DialogName::DialogDailyClgReward) - before, c.shown ? 1 : 0);
        EXPECT_TRUE(log.Contains("领取奖励测试  " + std::to_string(c.stage)));
    }

    DataManager::SetDailyChallengeLevel(2);
    options.PassAllChallenge();
    EXPECT_EQ(Challenge().curChallengeLevel(), 6);
    EXPECT_TRUE(Challenge().IsCustomsClearance());
    EXPECT_TRUE(log.Contains("一键通关每日挑战  6"));

    options.ResetChallenge();
    EXPECT_EQ(Challenge().curChallengeLevel(), 1);
    EXPECT_FALSE(Challenge().IsCustomsClearance());
    EXPECT_FALSE(DataManager::IsReceiveChallengeReward());
    EXPECT_TRUE(log.Contains("初始化每日挑战关卡"));

    DataManager::SetIsShowChallengeGuide(true);
    options.ResetChallengeGuide();
    EXPECT_FALSE(DataManager::IsShowChallengeGuide());
}

}  // namespace
