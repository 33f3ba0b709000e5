/*
 * Runs the first four rewarded videos of a day against a table of rows. DayRow turns an index into
 * a row, and Earned opens the reward dialog and moves the stored index on.
 */
#include "meta/DailyRewardDays.h"

#include <vector>

#include "data/analytics/DotManager.h"
#include "data/player/DataManager.h"
#include "data/tables/SkinConfig.h"
#include "framework/core/DebugUtils.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/ui/DialogMgr.h"

namespace {

constexpr int kDayIndexFlag = 0;

}  // namespace

const DailyRewardItem* DailyRewardDays::DayRow(int dayIndex) {
    const std::vector<DailyRewardItem>& rows = DataManager::SkinConfig().DailyReward;
    // The table size is checked as well as kDayRewards, so with three rows index 3 gives null.
    if (dayIndex < 0 || dayIndex >= kDayRewards || dayIndex >= static_cast<int>(rows.size())) return nullptr;
    return &rows[static_cast<size_t>(dayIndex)];
}

void DailyRewardDays::Earned(IMsgSender* sender) {
    DebugUtils::Log(" DailyReward OnRefreshUI:", DataManager::DailyRvIndex());
    // Must come before SetDailyRvIndex: the dialog grants the row of the index it finds while
    // opening.
    DialogMgr::Instance().ShowDialog(DialogName::DialogDayReward, {});
    const int day = DataManager::DailyRvIndex() + 1;
    DataManager::SetDailyRvIndex(day);
    // Index 2 becomes 3 and is announced; index 3 becomes 4 and is not.
    if (day < kDayRewards) {
        DotManager::Instance().sendEvent("daily_rewards", DottingType::Tga,
                                         DotManager::EventValues{{"daily_rewards_number", day}});
        MsgDispatcher::SendMsg(sender, MsgName::MSG_SHOP_RV_REWARD__SUCCESS, {day, kDayIndexFlag});
    }
    DebugUtils::Log("DailyRvIndex:", day);
}
