/*
 * Follows the daily video reward from the home button through the video to the day dialog, which
 * pays a row of the reward table and marks its cells. The stored daily index ties these together:
 * it selects the row, the button's icon and the cell states, and tests set it directly to start
 * partway through a day. Wall-clock time comes from a replaceable clock and animations from engine
 * steps, so the two move independently unless a test advances both. Past the end of the table the
 * button turns to the shop's random reward.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "framework/core/AnyArgs.h"
#include "framework/core/ComponentEx.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/StringAddUnit.h"
#include "framework/core/TimeUtils.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "shop/DayItem.h"
#include "shop/DialogDayReward.h"
#include "shop/DialogShopReward.h"
#include "tests/framework/LocalInstant.h"
#include "tests/shop/ShopDialogsFixture.h"

namespace {

using std::chrono::system_clock;

// Indexed by rewardtype: 0 pays coins, 1 diamonds and 2 a chest. The random reward's type uses the
// same order.
constexpr const char* kIcons[] = {"icon_jinbi4", "ic_shop_diamond4", "ic_shop_box3"};

// Counts the daily reward button's icon messages of the day phase.
struct IconMessages : IMsgReceiver {
    std::vector<int> dayIndexes;
    IconMessages() {
        MsgDispatcher::RegisterMsg(this, MsgName::MSG_SHOP_RV_REWARD__SUCCESS,
                                   [this](const VoidDelegate::Params& p) {
                                       // Argument 1 separates the phases, with 0 for the day
                                       // phase; argument 0 is the row index, kept in order of
                                       // arrival.
                                       if (ArgOr<int>(p, 1) == 0) dayIndexes.push_back(ArgOr<int>(p, 0));
                                   });
    }
    // The handler captures this, so it must be cancelled before the vector is destroyed.
    ~IconMessages() { MsgDispatcher::CancelLogicMsg(this, MsgName::MSG_SHOP_RV_REWARD__SUCCESS); }
};

struct DailyRvRewardTest : ShopDialogsFixture {
    system_clock::time_point now = Local(2026, 5, 4, 15);
    IconMessages icons;

    DailyRvRewardTest() {
        // The clock reads the member on each call, so assigning to now moves the wall time at
        // once, without stepping the engine.
        TimeUtils::SetClock([this] { return now; });
        SetLevel(3);
    }
    // The daily table with the given rows.
    static void SetRows(std::vector<DailyRewardItem> rows) {
        // Works on a copy so that the other settings survive when the table is replaced.
        SkinConfig config = DataManager::SkinConfig();
        config.DailyReward = std::move(rows);
        DataManager::SetSkinConfig(config);
    }
    std::string ButtonIcon() const {
        // Yields an empty string if the home view, its icon or the sprite is absent, so a missing
        // image fails the comparison instead of crashing.
        const MapListViewMgr* home = Home();
        return home && home->DailyIcon && home->DailyIcon->sprite() ? home->DailyIcon->sprite()->name() : "";
    }
    void PressDayRv() {
        // Pushes the last click far back so the fast-click guard lets the press through without
        // spending engine time.
        MyUtilities::mLastClickTime = -100000;  // long ago
        Press("Btn_DayRv");
    }
    static DialogDayReward* DayDialog() { return Showing<DialogDayReward>(DialogName::DialogDayReward); }
    static void CloseAll() {
        for (DialogName name :
             {DialogName::DialogShopReward, DialogName::DialogDayReward, DialogName::DialogRVProcess})
            DialogMgr::Instance().DestroyDialog(std::string(ToString(name)));
    }
    static std::vector<DayItem*> Cells(const DialogDayReward& dialog) {
        std::vector<DayItem*> cells;
        // The dialog's own Item sits apart from the table's rows, so it is skipped if it is among
        // the children.
        for (platform::SceneObject* child : dialog.Content->children())
            if (auto* cell = child->GetComponent<DayItem>(); cell && child != dialog.Item.Get())
                cells.push_back(cell);
        return cells;
    }
    // Per cell: 'r' taken, 'v' offers the next video, 'n' still to come.
    static std::string States(const DialogDayReward& dialog) {
        std::string states;
        // The taken mark is tested first and wins if both parts are active.
        for (const DayItem* cell : Cells(dialog))
            states += cell->mReceive->activeSelf() ? 'r' : cell->mBtn_Eva->activeSelf() ? 'v' : 'n';
        return states;
    }
};

TEST_F(DailyRvRewardTest, TheDaysFourVideosPayTheRowsInOrderThenTheButtonOffersTheRandomReward) {
    const std::vector<DailyRewardItem>& rows = DataManager::SkinConfig().DailyReward;
    ASSERT_GE(rows.size(), 4u);
    Open(false);
    EXPECT_EQ(ButtonIcon(), kIcons[rows[0].rewardtype]);
    // Here day counts videos within a single day. After video n the index is n, which is also the
    // zero-based row the button offers next: after the first video it shows the icon of rows[1].
    for (int day = 1; day <= 4; ++day) {
        PressDayRv();
        ASSERT_FALSE(videos.empty());
        EXPECT_EQ(videos.back().first.Label, RewardLocation::DailyReward);
        Earn();
        EXPECT_NE(DayDialog(), nullptr) << day;
        if (day == 1) {
            EXPECT_NE(Showing<DialogBase>(DialogName::DialogRVProcess), nullptr)
                << "the short progress toast";
        }
        EXPECT_EQ(DataManager::DailyRvIndex(), day);
        // The fourth video is left out because it ends the day phase: it sends no daily_rewards
        // event and the button no longer follows the table.
        if (day < 4) {
            EXPECT_EQ(LastEventOf("daily_rewards")["daily_rewards_number"], day);
            EXPECT_EQ(ButtonIcon(), kIcons[rows[static_cast<size_t>(day)].rewardtype]) << day;
        }
        engine.StepSeconds(3);
        CloseAll();
        engine.Step();
    }
    EXPECT_EQ(CountEvent("daily_rewards"), 3) << "none after the fourth";
    EXPECT_EQ(icons.dayIndexes, (std::vector<int>{0, 1, 2, 3}));

    // Emptied so that the size check proves this one press asked for exactly one video.
    videos.clear();
    PressDayRv();
    ASSERT_EQ(videos.size(), 1u);
    EXPECT_NE(videos.back().first.Label, RewardLocation::DailyReward) << "the shop's random reward";
    Open(false);
    EXPECT_EQ(ButtonIcon(), kIcons[ShopManager::RvRewardType()]) << "the next visit draws a random type";
}

TEST_F(DailyRvRewardTest, AChestRowOpensTheChestOnceTheDayDialogHasShown) {
    SetRows({{0, "", 10}, {0, "", 10}, {0, "", 10}, {2, "1261", 1}});
    // Index 3 selects the fourth row, the chest, so opening the dialog pays that one.
    DataManager::SetDailyRvIndex(3);
    DialogMgr::Instance().ShowDialog(DialogName::DialogDayReward, {});
    ASSERT_NE(DayDialog(), nullptr);
    // The chest waits for the day dialog to finish showing, so no time has been stepped yet at
    // this check.
    EXPECT_EQ(Showing<DialogShopReward>(DialogName::DialogShopReward), nullptr) << "not before it has shown";
    engine.StepSeconds(1);
    DialogShopReward* chest = Showing<DialogShopReward>(DialogName::DialogShopReward);
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(DayDialog()->trs_flys->childCount(), 0u) << "no coin or diamond flight";
    chest->Close();
    // Three seconds with the day dialog still in place would reveal a second opening of the chest.
    engine.StepSeconds(3);
    EXPECT_EQ(Showing<DialogShopReward>(DialogName::DialogShopReward), nullptr) << "once";
}

struct FlightCase {
    int goldBefore;
    bool countsUp;
};

class DailyFlight : public DailyRvRewardTest, public ::testing::WithParamInterface<FlightCase> {};

// The grant and its display are separate: the stored gold is final on opening, while the text
// catches up later. The icon count isn't the amount, since 25 coins fly as 10 icons.
TEST_P(DailyFlight, TwentyFiveCoinsFlyAsTenIconsAndTheTotalCountsUpOrJumps) {
    SetRows({{0, "", 25}, {1, "", 5}, {0, "", 500}, {2, "1261", 1}});
    DataManager::SetGold(GetParam().goldBefore, false);
    DialogMgr::Instance().ShowDialog(DialogName::DialogDayReward, {});
    DialogDayReward* dialog = DayDialog();
    ASSERT_NE(dialog, nullptr);
    const int total = GetParam().goldBefore + 25;
    EXPECT_EQ(DataManager::GetGold(), total) << "granted as it opens";
    engine.StepSeconds(0.55);
    EXPECT_EQ(dialog->trs_flys->childCount(), 10u);
    engine.StepSeconds(0.8);
    const std::string counting = dialog->Text_Gold->text();
    // At 0.55 + 0.8 = 1.35 s the first case must read strictly between 100 and 125, as plain
    // digits that stoi can parse. The second already shows the formatted total of 10001 + 25 =
    // 10026.
    if (GetParam().countsUp) {
        const int shown = std::stoi(counting);
        EXPECT_GT(shown, GetParam().goldBefore);
        EXPECT_LT(shown, total);
    } else {
        EXPECT_EQ(counting, StringAddUnit::AddUnit(total));
    }
    engine.StepSeconds(2);
    EXPECT_EQ(dialog->Text_Gold->text(), StringAddUnit::AddUnit(total));
    // Icons may stay as children after landing; what counts is that none is still active.
    for (platform::SceneObject* icon : dialog->trs_flys->children()) EXPECT_FALSE(icon->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Totals, DailyFlight,
                         ::testing::Values(FlightCase{100, true}, FlightCase{10001, false}));

TEST_F(DailyRvRewardTest, MidnightStartsTheDayAgainInTheOpenDialog) {
    // Ninety seconds before midnight, which the text cuts down to whole minutes: 90 s reads 0h01m
    // and 30 s reads 0h00m.
    now = Local(2026, 5, 4, 23, 58, 30);
    DataManager::SetDailyRvIndex(2);
    DialogMgr::Instance().ShowDialog(DialogName::DialogDayReward, {});
    DialogDayReward* dialog = DayDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Text_Time->text(), "0h01m");
    // Index 2 means rows 0 to 2 count as taken, including the one paid by this opening, and row 3
    // offers the next video.
    EXPECT_EQ(States(*dialog), "rrrv");
    EXPECT_FLOAT_EQ(dialog->Slider->value(), 2);
    // Both clocks have to advance: the engine fires the dialog's minute tick, and the tick reads
    // the wall time to see whether the day has changed.
    const auto minute = [&] {
        now += std::chrono::seconds(60);
        engine.StepSeconds(60);
    };
    minute();
    EXPECT_EQ(dialog->Text_Time->text(), "0h00m");
    EXPECT_EQ(DataManager::DailyRvIndex(), 2) << "thirty seconds still to go";
    minute();
    EXPECT_EQ(DataManager::DailyRvIndex(), 0);
    // With the index back at 0, the first row counts as taken and the second offers the video.
    EXPECT_EQ(States(*dialog), "rvnn");
    // A value other than 0 makes a second reset visible in the minute that follows.
    DataManager::SetDailyRvIndex(1);
    minute();
    EXPECT_EQ(DataManager::DailyRvIndex(), 1) << "the minute ticks have stopped";
}

TEST_F(DailyRvRewardTest, EveryHomeVisitOfTheDaysFirstRunStartsTheDayAgain) {
    DataManager::SetDailyRvIndex(2);
    Open(false);
    EXPECT_EQ(DataManager::DailyRvIndex(), 2) << "not the day's first run";

    // Storing the creation time now makes the present day the first-run day, the condition under
    // which a home visit resets the index.
    DataManager::saveCreateTime();
    ASSERT_TRUE(DataManager::IsCurDayLogin());
    Open(false);
    EXPECT_EQ(DataManager::DailyRvIndex(), 0);
    // Moved off 0 again so that the next visit's reset can be seen.
    DataManager::SetDailyRvIndex(1);
    Open(false);  // back from a level
    EXPECT_EQ(DataManager::DailyRvIndex(), 0);
}

TEST_F(DailyRvRewardTest, AShortTableGrantsNothingPastItsEndAndOffersTheRandomReward) {
    SetRows({{0, "", 25}, {1, "", 5}});
    // With two rows the valid indexes are 0 and 1, so 2 is the first one past the end.
    DataManager::SetDailyRvIndex(2);
    // Read before the home view opens, so a grant made there would be noticed as well as one by
    // the dialog.
    const int gold = DataManager::GetGold(), diamonds = DataManager::GetDiamond();
    Open(false);
    DialogMgr::Instance().ShowDialog(DialogName::DialogDayReward, {});
    ASSERT_NE(DayDialog(), nullptr);
    EXPECT_FALSE(DayDialog()->dailyRewardItem.has_value());
    engine.StepSeconds(3);
    EXPECT_EQ(DataManager::GetGold(), gold);
    EXPECT_EQ(DataManager::GetDiamond(), diamonds);
    // Both rows are taken and no cell offers a video, since there is no third row to pay.
    EXPECT_EQ(States(*DayDialog()), "rr");
    CloseAll();
    PressDayRv();
    ASSERT_FALSE(videos.empty());
    EXPECT_NE(videos.back().first.Label, RewardLocation::DailyReward);
}

}  // namespace
