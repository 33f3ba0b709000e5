/*
 * Exercises DataManager over a player's stored state: currencies and boosters, start and login
 * bookkeeping, analytics reports, and the settings and bundles of the channel. The PlayerStateTest
 * fixture supplies the engine, a settable clock and services_, which notes reports as lines of
 * text that the tests search or compare in order. Much of the state outlives a single call, in
 * memory or in the preference store, so Restart is used to drop the first while the second
 * survives. Start-up work runs in saveCreateTime, and SendSession can then repeat that run's event
 * names.
 */
#include "data/player/DataManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/backend/SysConfigMgr.h"
#include "data/tables/PropsConfig.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "platform/core/Log.h"
#include "platform/data/PreferenceStore.h"
#include "tests/data/FixtureResources.h"
#include "tests/data/PlayerStateFixture.h"

namespace {

using namespace std::chrono;
using DM = DataManager;

constexpr int kMax = std::numeric_limits<int>::max();

using DataManagerTest = PlayerStateTest;

// Hears the three currency messages and notes each with what the store holds as it arrives.
class CurrencyListener : public IMsgReceiver {
  public:
    CurrencyListener() {
        Listen(MsgName::MSG_CHANGE_GOLD, DM::GetGold);
        Listen(MsgName::MSG_CHANGE_DIAMOND, DM::GetDiamond);
        Listen(MsgName::MSG_CHANGE_TICKETS, DM::GetTickets);
    }
    // The registered handlers capture this, so they must be cancelled before the listener dies; a
    // later message would otherwise call into a destroyed object.
    ~CurrencyListener() override {
        for (const auto name :
             {MsgName::MSG_CHANGE_GOLD, MsgName::MSG_CHANGE_DIAMOND, MsgName::MSG_CHANGE_TICKETS})
            MsgDispatcher::CancelLogicMsg(this, name);
    }

    std::vector<std::string> heard;

  private:
    // The getter runs while the message is being delivered, so a sender that announced before
    // saving would show the old balance after "stored". The first parameter must hold an int,
    // because any_cast throws for another type.
    void Listen(std::string_view name, int (*stored)()) {
        MsgDispatcher::RegisterMsg(this, name, [this, name, stored](const VoidDelegate::Params& params) {
            heard.push_back(std::string(name) + " " + std::to_string(std::any_cast<int>(params.at(0))) +
                            " stored " + std::to_string(stored()));
        });
    }
};

TEST_F(DataManagerTest, CurrencyMessagesArriveOnRequestOnceTheStoreHoldsTheNewValue) {
    DM::SetGold(1000, false);
    const CurrencyListener listener;
    // From 1000, adding 500 gives 1500, and taking 2000 stops at 0. The ticket change of -1 leaves
    // 0 at 0 and is still announced. SaveProp has no flag to pass, yet its three tickets are
    // announced too; the last three calls ask for silence and add no line.
    DM::SaveGold(500, "task", true);
    DM::SaveGold(-2000, "shop", true);
    DM::SaveDiamond(7, true);
    DM::SaveTicket(-1, true);
    DM::SaveProp(1007, 3);
    DM::SaveGold(40, "quiet", false);
    DM::SaveDiamond(1, false);
    DM::SaveTicket(1, false);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{
                                  "MSG_CHANGE_GOLD 1500 stored 1500",
                                  "MSG_CHANGE_GOLD 0 stored 0",
                                  "MSG_CHANGE_DIAMOND 7 stored 7",
                                  "MSG_REFRESH_USER_TICKETS 0 stored 0",
                                  "MSG_REFRESH_USER_TICKETS 3 stored 3",
                              }));
}

TEST_F(DataManagerTest, TheFirstStartGiftAndTicketPurchasesAnnounceTheirChanges) {
    // Two tickets at 300 cost 600, which takes the new player's 1000 gold to 400. The start gift
    // has already brought two tickets, so the purchase ends at four, and the gold message comes
    // before the ticket message.
    DM::SetTicketCast([] { return 300; });
    const CurrencyListener listener;
    DM::saveCreateTime();
    DM::BuyTicketsByGold(2, nullptr, nullptr);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{
                                  "MSG_REFRESH_USER_TICKETS 2 stored 2",
                                  "MSG_CHANGE_GOLD 400 stored 400",
                                  "MSG_REFRESH_USER_TICKETS 4 stored 4",
                              }));
}

TEST_F(DataManagerTest, ANewPlayerHasAThousandGoldAndTheFirstStartGivesTwoTickets) {
    EXPECT_EQ(DM::GetGold(), 1000);
    // The first read stores the starting balance together with the conversion flag. Without the
    // flag the second read would take 1000 for an old balance and multiply it by ten.
    EXPECT_EQ(ProfileMgr::GetInt("user_gold"), 1000);
    EXPECT_EQ(ProfileMgr::GetString("IsRecalculateGold"), "true");
    EXPECT_EQ(DM::GetGold(), 1000);

    DM::saveCreateTime();
    EXPECT_EQ(DM::GetTickets(), 2);
    EXPECT_EQ(DM::LoginCount(), 1);
    EXPECT_EQ(DM::LoginDays(), 1);
    EXPECT_TRUE(DM::IsCurDayLogin());
    EXPECT_TRUE(services_.Has("event Reg None"));
    EXPECT_TRUE(services_.Has("event first_open_app None"));
    EXPECT_TRUE(services_.Has("setonce reg_version=127"));
    // The first start reports a registration and no session number; session events begin with the
    // second start.
    EXPECT_TRUE(services_.Starting("event sessions_").empty());
    EXPECT_EQ(DM::RegTime(), local_days{2024y / March / 10} + 9h);
}

TEST_F(DataManagerTest, AnOldBalanceIsMultipliedByTenOnceAndABalanceSetFirstNever) {
    // A balance without the conversion flag counts as old: 250 becomes 2500. The flag is stored
    // with it, so neither the next read nor a restart converts again.
    ProfileMgr::SaveInt("user_gold", 250);
    EXPECT_EQ(DM::GetGold(), 2500);
    EXPECT_EQ(DM::GetGold(), 2500);
    Restart();
    EXPECT_EQ(DM::GetGold(), 2500);

    // Wiping the store also removes the flag, so each part below begins as an unconverted player.
    engine().preferences().DeleteAll();
    DM::SetGold(500, false);  // before any read: already in the new scale
    EXPECT_EQ(DM::GetGold(), 500);

    engine().preferences().DeleteAll();
    // Ten times a fifth of the limit is about twice what an int can hold, so the converted balance
    // stops at the limit instead of wrapping.
    ProfileMgr::SaveInt("user_gold", kMax / 5);
    EXPECT_EQ(DM::GetGold(), kMax);
}

TEST_F(DataManagerTest, AnUnreadableConversionFlagIsLoggedAndLeavesTheBalance) {
    ProfileMgr::SaveInt("user_gold", 250);
    // Text that is neither true nor false must not trigger the conversion, since multiplying an
    // already converted balance would be worse than leaving an old one.
    ProfileMgr::SaveString("IsRecalculateGold", "yes");
    platform::LogCapture log;
    EXPECT_EQ(DM::GetGold(), 250);
    EXPECT_TRUE(log.Contains("IsRecalculateGold"));

    ProfileMgr::SaveString("IsRecalculateGold", "True");
    EXPECT_EQ(DM::GetGold(), 250);
}

TEST_F(DataManagerTest, CurrencySumsStopAtZeroAndAtTheIntegerLimit) {
    DM::SetGold(200, false);
    // Cleared so that the exact comparison below sees the lines of SaveGold alone.
    services_.lines.clear();
    // The balance falls by 200, but the reports carry the requested change of -300;
    // latest_coin_number gives the balance after the stop at zero.
    DM::SaveGold(-300, "skin", false);
    EXPECT_EQ(DM::GetGold(), 0);
    EXPECT_EQ(services_.lines, (std::vector<std::string>{
                                   "event coin_cost Tga coin_location=skin coin_number=-300",
                                   "add user_coin_cost=-300",
                                   "af 9=1",
                                   "af 8=300",
                                   "set latest_coin_number=0",
                               }));

    // With room for 5 more, adding 10 ends at the limit, and again the report names the full 10.
    DM::SetGold(kMax - 5, false);
    services_.lines.clear();
    DM::SaveGold(10, "task", false);
    EXPECT_EQ(DM::GetGold(), kMax);
    EXPECT_EQ(services_.lines, (std::vector<std::string>{
                                   "event coin_get Tga coin_location=task coin_number=10",
                                   "add user_coin_amount=10",
                                   "set latest_coin_number=2147483647",
                               }));

    DM::SetDiamond(kMax, false);
    DM::SaveDiamond(kMax, false);
    EXPECT_EQ(DM::GetDiamond(), kMax);
    DM::SaveDiamond(-5, false);
    EXPECT_EQ(DM::GetDiamond(), kMax - 5);
    EXPECT_TRUE(services_.Has("add user_diamond_cost=-5"));
    DM::SaveTicket(kMax, false);
    DM::SaveTicket(kMax, false);
    EXPECT_EQ(DM::GetTickets(), kMax);
    // The limit plus the smallest int is -1, which is raised to 0. It also shows that a change
    // with no positive counterpart in an int is handled.
    DM::SaveTicket(std::numeric_limits<int>::min(), false);
    EXPECT_EQ(DM::GetTickets(), 0);
}

TEST_F(DataManagerTest, BoosterChangesReturnTheCountBeforeAndNeverGoBelowZero) {
    const struct {
        const char* key;
        int (*save)(int);
        int (*get)();
    } boosters[] = {
        {"user_bomb", DM::SaveBomb, DM::GetBomb},          {"user_light", DM::SaveLight, DM::GetLight},
        {"user_rainbow", DM::SaveRainbow, DM::GetRainbow}, {"user_fire", DM::SaveFire, DM::GetFire},
        {"user_frozen", DM::SaveFrozen, DM::GetFrozen},    {"user_clock", DM::SaveClock, DM::GetClock},
    };
    // Each booster goes through the same steps: -1 from 0 stays at 0, adding 3 returns the earlier
    // 0, and taking 1 returns 3 and stores 2. Adding the largest int to 2 then stops at the limit.
    for (const auto& b : boosters) {
        EXPECT_EQ(b.save(-1), 0) << b.key;
        EXPECT_EQ(b.get(), 0) << b.key;
        EXPECT_EQ(b.save(3), 0) << b.key;
        EXPECT_EQ(b.save(-1), 3) << b.key;
        EXPECT_EQ(ProfileMgr::GetInt(b.key), 2) << b.key;
        b.save(kMax);
        EXPECT_EQ(b.get(), kMax) << b.key;
    }
    DM::SetBomb(-4);  // the debug options store counts as given
    EXPECT_EQ(DM::GetBomb(), -4);
    // Unlike gold and diamonds, booster changes send no report.
    EXPECT_TRUE(services_.lines.empty());
}

TEST_F(DataManagerTest, SavePropRoutesByItemIdAndIgnoresEveryOtherId) {
    const struct {
        int id;
        const char* key;
    } routes[] = {{1001, "user_bomb"},   {1002, "user_light"},  {1003, "user_rainbow"}, {1004, "user_fire"},
                  {1007, "user_ticket"}, {1008, "user_frozen"}, {1009, "user_clock"}};
    for (const auto& r : routes) {
        DM::SaveProp(r.id, 4);
        EXPECT_EQ(ProfileMgr::GetInt(r.key), 4) << r.id;
    }
    // Read first, so that the comparison does not depend on the starting balance. SaveProp ignores
    // 1005 and 1006, although ReceivePropsById grants gold and diamonds for them.
    const int gold = DM::GetGold();
    for (const int id : {1005, 1006, 1000, 0, -1}) DM::SaveProp(id, 50);
    EXPECT_EQ(DM::GetGold(), gold);
    EXPECT_EQ(DM::GetDiamond(), 0);
    // Seven items hold 4 each, so a total of 16 means that four of them are counted.
    EXPECT_EQ(DM::GetAllPropCount(), 16);  // frozen and clock are not counted
}

TEST_F(DataManagerTest, RewardItemsAreGrantedByTheirRowInTheItemTable) {
    PropsConfig::Init();  // the shipped table
    // Expects three messages in the end: gold, diamonds and tickets. SetGold is told to stay
    // silent, and neither the boosters nor the unknown id 1010 adds one.
    const CurrencyListener listener;
    DM::SetGold(100, false);
    DM::ReceivePropsById(1005, 50, "任务完成");
    DM::ReceivePropsById(1006, 3, "ignored");
    DM::ReceivePropsById(1007, 2, "ignored");
    // Each booster receives its id less 1000, a different amount for each, so a grant sent to the
    // wrong booster shows up in the list below.
    for (const int id : {1001, 1002, 1003, 1004, 1008, 1009}) DM::ReceivePropsById(id, id - 1000, "ignored");
    DM::ReceivePropsById(1010, 9, "no such item");

    EXPECT_EQ(DM::GetGold(), 150);
    EXPECT_TRUE(services_.Has("event coin_get Tga coin_location=任务完成 coin_number=50"));
    EXPECT_EQ(DM::GetDiamond(), 3);
    EXPECT_EQ(DM::GetTickets(), 2);
    EXPECT_EQ(listener.heard.size(), 3u);
    EXPECT_EQ((std::vector<int>{DM::GetBomb(), DM::GetLight(), DM::GetRainbow(), DM::GetFire(),
                                DM::GetFrozen(), DM::GetClock()}),
              (std::vector<int>{1, 2, 3, 4, 8, 9}));
}

TEST_F(DataManagerTest, BoosterUsesAreReportedAtTheFifthEighthTenthAndTwelfth) {
    // Thirteen uses go one past the last reported count, which shows that the twelfth is the end
    // and that the counts in between stay silent.
    for (int i = 0; i < 13; ++i) DM::SaveUserProps();
    EXPECT_EQ(DM::GetUserProps(), 13);
    EXPECT_EQ(services_.lines, (std::vector<std::string>{"event props_5 None", "event props_8 None",
                                                         "event props_10 None", "event props_12 None"}));
}

TEST_F(DataManagerTest, TicketsAreBoughtWithGoldOnlyForAPositiveAffordableCount) {
    int price = 300;
    // Captures the variable by reference, so a later change of price reaches DataManager without
    // installing the function again.
    DM::SetTicketCast([&price] { return price; });
    DM::SetGold(1000, false);
    int succeeded = 0;
    int failed = 0;
    const auto buy = [&](int num) {
        DM::BuyTicketsByGold(
            num, [&] { ++succeeded; }, [&] { ++failed; });
    };

    // Three tickets at 300 cost 900 and leave 100, too little for one more.
    buy(3);
    EXPECT_EQ(DM::GetGold(), 100);
    EXPECT_EQ(DM::GetTickets(), 3);
    EXPECT_TRUE(services_.Has("event coin_cost Tga coin_location=门票购买 coin_number=-900"));
    EXPECT_EQ(succeeded, 1);

    // One ticket is too dear, 0 and -2 are not positive, and the last count tests overflow: 300
    // times the largest int would wrap to -300 in 32 bits and look affordable.
    for (const int num : {1, 0, -2, kMax}) buy(num);
    EXPECT_EQ(failed, 4);
    EXPECT_EQ(DM::GetGold(), 100);
    EXPECT_EQ(DM::GetTickets(), 3);
    DM::BuyTicketsByGold(-1, nullptr, nullptr);  // either callback may be empty

    DM::SetGold(1000, false);
    price = -10;  // a broken tuning record must not pay the player
    platform::LogCapture log;
    // At -10 a purchase would raise the balance to 1010, so a negative price has to fail and be
    // logged, with the gold unchanged.
    buy(1);
    EXPECT_EQ(failed, 5);
    EXPECT_EQ(DM::GetGold(), 1000);
    EXPECT_TRUE(log.Contains("ticketCast"));

    DM::SetTicketCast({});  // no price handed over: nothing can be bought
    buy(1);
    EXPECT_EQ(failed, 6);
    EXPECT_EQ(DM::GetGold(), 1000);
    EXPECT_TRUE(log.Contains("no ticket price is installed"));
}

TEST_F(DataManagerTest, LaunchAndLoginCountersOverThreeStarts) {
    Start();
    SetNow(2024y / March / 10, 20);
    Start();
    EXPECT_EQ(DM::LoginCount(), 2);
    EXPECT_EQ(DM::LoginDays(), 1);
    // Tells whether this start was the first of its day, so the second start on 10 March gives
    // false even though the player did log in that day.
    EXPECT_FALSE(DM::IsCurDayLogin());
    // The last login is the start before this one, while GETLoginTime gives the time of the
    // current one.
    EXPECT_EQ(DM::LastLoginTime(), local_days{2024y / March / 10} + 9h);
    EXPECT_EQ(DM::GetTickets(), 2);  // the first-start gift once only

    SetNow(2024y / March / 11, 8);
    Start();
    EXPECT_EQ(DM::LoginCount(), 3);
    EXPECT_EQ(DM::LoginDays(), 2);
    EXPECT_TRUE(DM::IsCurDayLogin());
    EXPECT_EQ(DM::LastLoginTime(), local_days{2024y / March / 10} + 20h);
    EXPECT_EQ(DM::GETLoginTime(), local_days{2024y / March / 11} + 8h);
    EXPECT_EQ(DM::RegTime(), local_days{2024y / March / 10} + 9h);
    // Session events carry the start count, whereas total_login_days, checked next, is set just
    // when a new day begins: three starts, two values.
    EXPECT_EQ(services_.Starting("event sessions_"),
              (std::vector<std::string>{"event sessions_2 None", "event sessions_3 None"}));
    EXPECT_EQ(services_.Starting("event day2open"), (std::vector<std::string>{"event day2open None"}));
    EXPECT_EQ(services_.Starting("set total_login_days"),
              (std::vector<std::string>{"set total_login_days=1", "set total_login_days=2"}));

    // A fourth start, the second on 11 March, must not repeat the second-day or registration
    // events. The last two reports are sent at every start, hence four of each.
    SetNow(2024y / March / 11, 22);
    Start();
    EXPECT_EQ(services_.Starting("event day2open").size(), 1u);
    EXPECT_EQ(services_.Starting("event Reg").size(), 1u);
    EXPECT_EQ(services_.Starting("af 6=1").size(), 4u);
    EXPECT_EQ(services_.Starting("first First_Reg").size(), 4u);
}

TEST_F(DataManagerTest, EveryStartReportsInOrderAndTheReplayRepeatsTheNamesToFirebase) {
    Start();
    services_.lines.clear();
    SetNow(2024y / March / 11);
    Restart();
    // Nothing has been sent yet in this run, so there is nothing to repeat; events of the run
    // before the restart are not carried over.
    DM::SendSession();
    EXPECT_TRUE(services_.lines.empty());

    DM::saveCreateTime();
    EXPECT_EQ(services_.lines, (std::vector<std::string>{
                                   "set total_login_days=2",
                                   "event sessions_2 None",
                                   "af 6=1",
                                   "first First_Reg",
                                   "event day2open None",
                                   "set latest_version=127",
                                   "event Start Tga",
                                   "flush",
                               }));
    services_.lines.clear();
    // The replay takes the event names in their order and leaves out the set, af and first lines
    // as well as the flush.
    DM::SendSession();
    EXPECT_EQ(services_.lines, (std::vector<std::string>{"event sessions_2 Firebase",
                                                         "event day2open Firebase", "event Start Firebase"}));
}

TEST_F(DataManagerTest, DaysAreLocalCalendarDaysAndTheSameDateAYearLaterIsANewDay) {
    SetNow(2024y / March / 10, 23);
    Start();
    // One hour after the first start the local date has changed, so a second login day is counted.
    SetNow(2024y / March / 11, 0);  // the same day in UTC
    Start();
    EXPECT_TRUE(DM::IsCurDayLogin());
    EXPECT_EQ(DM::LoginDays(), 2);

    SetNow(2025y / March / 11, 10);  // day 70, while day 71 is stored
    Start();
    // The day number equals the stored one, so only the stored year can tell the two dates apart.
    // The four starts thus fall on four login days.
    SetNow(2026y / March / 11, 10);  // day 70 again, one year later
    Start();
    EXPECT_TRUE(DM::IsCurDayLogin());
    EXPECT_EQ(DM::LoginDays(), 4);
}

TEST_F(DataManagerTest, AStoreWithoutTheLoginYearComparesTheDayAlone) {
    // Sets up a store that has a day and a count but no year. Day 70 is 10 March in a leap year
    // and 11 March in a common one, so the two dates look alike.
    ProfileMgr::SaveInt("key_data_login_day", 70);  // 10 March 2024
    ProfileMgr::SaveInt("key_data_login_day_count", 5);
    SetNow(2025y / March / 11);  // day 70 of 2025
    // True here means that today already counts as logged in. IsCurDayLogin below answers
    // something else, whether this start opened a new day, and so gives false while the count
    // stays at 5.
    EXPECT_TRUE(DM::IsCurrentDayLogin());
    Start();
    EXPECT_FALSE(DM::IsCurDayLogin());
    EXPECT_EQ(DM::LoginDays(), 5);
}

TEST_F(DataManagerTest, TheDayAfterANewYearRegistrationIsNoSecondDayOpen) {
    // Registration falls on day 365 and the next start on day 1, so the day numbers do not follow
    // each other.
    SetNow(2023y / December / 31);
    Start();
    SetNow(2024y / January / 1);
    Start();
    EXPECT_TRUE(services_.Starting("event day2open").empty());
    EXPECT_EQ(ProfileMgr::GetInt("key_data_day_2_open"), 0);
}

TEST_F(DataManagerTest, InterstitialsAreCountedPerDayFromTheSecondRunOfTheDay) {
    Start();
    // During the first run of a day the call returns 0 and does not count, however often it is
    // made.
    EXPECT_EQ(DM::ShowInterNumByDay(), 0);
    EXPECT_EQ(DM::ShowInterNumByDay(), 0);
    DM::SetDayGameStart(4);

    SetNow(2024y / March / 10, 15);
    Start();
    // The second run on the same date starts counting, and each call returns the number after its
    // own increase.
    EXPECT_EQ(DM::ShowInterNumByDay(), 1);
    EXPECT_EQ(DM::ShowInterNumByDay(), 2);

    SetNow(2024y / March / 11);
    Start();
    // A new date clears the stored count and is a first run again, so the call gives 0.
    EXPECT_EQ(DM::ShowInterNumByDay(), 0);
    EXPECT_EQ(ProfileMgr::GetInt("key_show_inter_num_byday"), 0);
    EXPECT_EQ(DM::GetDayGameStart(), 4);  // the level controller's own counter; nothing resets it
}

TEST_F(DataManagerTest, AFailingServiceIsLoggedAndTheStartUpGoesOn) {
    PlayerStateServices failing = services_.Installed();
    // One service throws a standard exception and the other a plain int, so catching
    // std::exception alone would not be enough. An int carries no text, and the log is searched
    // for the name of the report instead.
    failing.sendAfEvent = [](AfEventType, double) { throw std::runtime_error("attribution offline"); };
    failing.TrackFirst = [](std::string_view) { throw 42; };
    DM::SetServices(failing);

    platform::LogCapture log;
    DM::saveCreateTime();
    EXPECT_TRUE(log.Contains("attribution offline"));
    EXPECT_TRUE(log.Contains("First_Reg"));
    // The failures come before this event in the start-up order, so finding it proves that the
    // later steps still ran.
    EXPECT_TRUE(services_.Has("event Start Tga"));
    EXPECT_EQ(DM::GetTickets(), 2);
    EXPECT_EQ(DM::GETLoginTime(), local_days{2024y / March / 10} + 9h);

    DM::SetGold(100, false);
    // Spending gold also sends through the failing service; the balance must still drop from 100
    // to 60.
    DM::SaveGold(-40, "shop", false);
    EXPECT_EQ(DM::GetGold(), 60);
}

TEST_F(DataManagerTest, TimesReadAsNowUntilStored) {
    EXPECT_EQ(DM::RegTime(), local_days{2024y / March / 10} + 9h);
    EXPECT_EQ(DM::GETLoginTime(), local_days{2024y / March / 10} + 9h);
    EXPECT_EQ(DM::LastLoginTime(), local_days{2024y / March / 10} + 9h);  // start 1 reads key "_0"
    // Once a time is stored it replaces the fallback to the current time.
    DM::SetRegTime(local_days{2024y / January / 2} + 3h);
    EXPECT_EQ(DM::RegTime(), local_days{2024y / January / 2} + 3h);
}

TEST_F(DataManagerTest, ChangesAreInTheFileByTheEndOfTheirFrameAndARestartKeepsThem) {
    Start();
    DM::SetGold(4321, false);
    DM::SaveDiamond(12, false);
    DM::SaveProp(1001, 3);
    DM::SaveProp(1009, 2);
    DM::SaveUserProps();
    DM::SetIsShowSkinGuide(true);
    // Ends the frame, which is when pending changes are written; the store opened below reads the
    // files and not the engine's memory.
    engine().Step();

    {  // what a crash right after the frame would leave
        const platform::PreferenceStore onDisk(folder());
        EXPECT_EQ(onDisk.GetInt("user_gold"), 4321);
        EXPECT_EQ(onDisk.GetInt("user_diamond"), 12);
        EXPECT_EQ(onDisk.GetInt("user_bomb"), 3);
        // These two tickets are the gift of the first start; nothing else in the test adds one.
        EXPECT_EQ(onDisk.GetInt("user_ticket"), 2);
    }

    // The clock moves two days on but saveCreateTime is not run, so the login counters and times
    // must still be those of 10 March. A value recomputed from the clock on reading would show
    // here.
    SetNow(2024y / March / 12);
    Restart();
    EXPECT_EQ(DM::GetGold(), 4321);
    EXPECT_EQ(DM::GetDiamond(), 12);
    EXPECT_EQ(DM::GetTickets(), 2);
    EXPECT_EQ(DM::GetBomb(), 3);
    EXPECT_EQ(DM::GetClock(), 2);
    EXPECT_EQ(DM::GetUserProps(), 1);
    EXPECT_TRUE(DM::IsShowSkinGuide());
    EXPECT_EQ(DM::LoginCount(), 1);
    EXPECT_EQ(DM::LoginDays(), 1);
    EXPECT_FALSE(DM::IsCurDayLogin());
    EXPECT_EQ(DM::RegTime(), local_days{2024y / March / 10} + 9h);
    EXPECT_EQ(DM::GETLoginTime(), local_days{2024y / March / 10} + 9h);
}

TEST_F(DataManagerTest, TheDefaultRemoteConfigurationPutsThePlayerInGroupA2Once) {
    // With nothing received the configuration holds these defaults, and the first question for the
    // group settles it as A2 and reports it.
    EXPECT_EQ(DM::CommConfig().strategy, "Null");
    EXPECT_EQ(DM::CommConfig().generatetype, "A");
    EXPECT_EQ(DM::GroupStr(), "A2");
    EXPECT_EQ(services_.lines, (std::vector<std::string>{"setonce user_group=A2"}));

    CommConfigBean received;
    // The values differ from the defaults, so that the checks after the restart can tell a kept
    // configuration from a dropped one.
    received.strategy = "B1";
    received.DailyChallenge = true;
    DM::SetCommConfig(received);
    DM::SetGroupStr(received.strategy);
    DM::SetTagLabelInfos({{.id = 4, .label = "payer"}});
    EXPECT_TRUE(DM::CommConfig().DailyChallenge);
    EXPECT_EQ(DM::GroupStr(), "B1");
    ASSERT_EQ(DM::TagLabelInfos().size(), 1u);
    EXPECT_EQ(DM::TagLabelInfos()[0].id, 4);

    Restart();
    // Labels and configuration live in memory alone and have to be received again in each run.
    EXPECT_TRUE(DM::TagLabelInfos().empty());
    EXPECT_FALSE(DM::CommConfig().DailyChallenge);
}

TEST_F(DataManagerTest, TheUpdateRecordIsEmptyUntilStored) {
    EXPECT_EQ(DM::GameUpdate().LatestCode, 0);
    EXPECT_TRUE(DM::GameUpdate().Path.empty());
    ::GameUpdate update;
    // Sets a field that the defaults above leave alone, so the read proves that the stored record
    // is returned.
    update.ForceCode = 9;
    DM::SetGameUpdate(update);
    EXPECT_EQ(DM::GameUpdate().ForceCode, 9);
}

// Built-in resources of the test's own with the channel "north".
class DataManagerAssetsTest : public PlayerStateTest {
  protected:
    DataManagerAssetsTest() {
        // Written before Init, so that the manager loads this channel and not the build's own.
        resources_.Write("SysConfig", R"({"datas": [{"Id": 1, "channel": "north", "resMinor": 3}]})");
        SysConfigMgr::Init();
    }
    // Asking for the folder also creates it, as the level bundle test relies on, so a call can
    // change what DataManager finds.
    std::filesystem::path ChannelFolder() const {
        return resources_.Folder("StreamingAssets/AssetBundles/north");
    }

  private:
    // Destroyed after the fixture's resources: the build's own channel records come back.
    struct ReloadChannels {
        ~ReloadChannels() { SysConfigMgr::Init(); }
    } reload_;

  protected:
    // Must stay declared after reload_: members are destroyed in reverse order, so these resources
    // go first and the reload then finds the build's own records.
    FixtureResources resources_;
};

TEST_F(DataManagerAssetsTest, PathsAndBundlesAreThoseOfTheChannel) {
    EXPECT_EQ(DM::URL_OOS(), "/AssetBundles/north/");
    EXPECT_EQ(DM::ReadPath(), ChannelFolder().string() + "/");
    EXPECT_EQ(DM::WritePath(), engine().dataDir().string() + "/AssetBundles/north/");
    // Version 127 is written digit by digit as 1.2.7, followed by the record's resMinor of 3.
    EXPECT_EQ(DM::HotfixVersion(), "1.2.7.3");

    // The channel folder exists by now but its skin folder does not. The null answer is not
    // remembered, so the bundle is found as soon as the folder is there.
    EXPECT_EQ(DM::SkinBundle(), nullptr);
    std::filesystem::create_directories(ChannelFolder() / "skin");
    ASSERT_NE(DM::SkinBundle(), nullptr);
    EXPECT_EQ(DM::SkinBundle()->directory(), ChannelFolder() / "skin");
}

TEST_F(DataManagerAssetsTest, TheLevelBundleFallsBackToTheChannelFolderAndIsTriedAgainWhileMissing) {
    EXPECT_EQ(DM::LevelBundle(), nullptr);

    // Called for its effect of creating the channel folder, without which the fallback has no
    // place to point to.
    ChannelFolder();
    const auto fallback = DM::LevelBundle();
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->directory().string(), DM::ReadPath());

    FixtureResources::WriteFile(ChannelFolder() / "levels" / "LevelConfig.json", "{}");
    // The levels folder would now be preferred, but a bundle once found is kept until a restart,
    // so that levels do not change source in the middle of a run.
    EXPECT_EQ(DM::LevelBundle(), fallback);  // kept for the run
    Restart();
    ASSERT_NE(DM::LevelBundle(), nullptr);
    EXPECT_EQ(DM::LevelBundle()->directory(), ChannelFolder() / "levels");
    EXPECT_NE(DM::LevelBundle()->LoadText("LevelConfig"), nullptr);
}

TEST_F(DataManagerAssetsTest, SkinSettingsComeFromTheResourceOnceUnlessReceived) {
    resources_.Write("SkinConfig", R"({"SkinLevel": 15, "BoxCd": [30, 60]})");
    EXPECT_EQ(DM::SkinConfig().SkinLevel, 15);
    EXPECT_EQ(DM::ShopLuckBoxMinuteCD(), (std::vector<int>{30, 60}));

    // The file changes after the first read, so a value of 99 would mean that the resource was
    // read twice.
    resources_.Write("SkinConfig", R"({"SkinLevel": 99})");
    EXPECT_EQ(DM::SkinConfig().SkinLevel, 15);
    ::SkinConfig received;
    received.SkinLevel = 20;
    DM::SetSkinConfig(received);
    EXPECT_EQ(DM::SkinConfig().SkinLevel, 20);
    // Received settings replace the earlier ones as a whole: the 30 and 60 from the resource do
    // not show through the missing list.
    EXPECT_EQ(DM::ShopLuckBoxMinuteCD(), (std::vector<int>{0})) << "no BoxCd: [0]";
    // An absent list and an empty one are different answers: the first becomes a single 0, the
    // second stays without entries.
    received.BoxCd = std::vector<int>{};
    DM::SetSkinConfig(received);
    EXPECT_EQ(DM::ShopLuckBoxMinuteCD(), std::vector<int>{}) << "an empty BoxCd stays empty";
}

TEST_F(DataManagerAssetsTest, AMissingOrMalformedSkinResourceIsLoggedAndGivesTheDefaults) {
    platform::LogCapture log;
    EXPECT_EQ(DM::SkinConfig().SkinLevel, 12);
    EXPECT_EQ(DM::ShopLuckBoxMinuteCD(), (std::vector<int>{0}));
    EXPECT_TRUE(log.Contains("SkinConfig"));

    // The JSON breaks off inside a list, so it cannot be parsed at all.
    resources_.Write("SkinConfig", R"({"SkinLevel": [)");
    // Drops the defaults held since the first read; clearing the log then makes sure that the next
    // check needs a new message.
    Restart();
    log.Clear();
    EXPECT_EQ(DM::SkinConfig().SkinLevel, 12);
    EXPECT_TRUE(log.Contains("SkinConfig"));
}

}  // namespace
