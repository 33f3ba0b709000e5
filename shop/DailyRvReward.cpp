/*
 * Turns the stored day index into what the home's video button offers. While the index finds a row
 * in the daily table, a click plays that day's video and the icon shows the row's kind; past the
 * table both switch to the shop's random reward. The index is read anew in each step, so button
 * and icon follow it without a copy kept here.
 */
#include "shop/DailyRvReward.h"

#include "board/GlobalData.h"
#include "data/player/DataManager.h"
#include "data/tables/SkinConfig.h"
#include "framework/core/DebugUtils.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "meta/DailyRewardDays.h"
#include "meta/MapListViewMgr.h"
#include "platform/ui/Image.h"
#include "screens/AdServices.h"
#include "shop/ShopManager.h"

namespace {

constexpr int kDayIndexFlag = 0;
constexpr int kRandomTypeFlag = 1;

}  // namespace

void DailyRvReward::InitDaily() {
    // The flag holds for the whole first run of the day: every home visit of it starts the day again.
    if (DataManager::IsCurDayLogin()) DataManager::SetDailyRvIndex(0);
    const int day = DataManager::DailyRvIndex();
    if (!DailyRewardDays::DayRow(day)) {
        ShopManager::Instance().RefreshRewardType();
    } else {
        MsgDispatcher::SendMsg(nullptr, MsgName::MSG_SHOP_RV_REWARD__SUCCESS, {day, kDayIndexFlag});
    }
}

void DailyRvReward::DailyRewardClick() {
    if (!DailyRewardDays::DayRow(DataManager::DailyRvIndex())) {
        ShopManager::Instance().GetRvReward(OnReceiveReward);
        return;
    }
    ShopManager::ShowRv(RewardLocation::DailyReward, 0, OnReveiveDailyReward);
}

void DailyRvReward::OnReveiveDailyReward(const Reward& /*reward*/) {
    ShopManager::Instance().RVProcessShowTopUI(true);
    DailyRewardDays::Earned(nullptr);
}

void DailyRvReward::OnReceiveReward(const Reward& reward) {
    ShopManager::Instance().HandleRvReward(reward);
}

// The flag has to fit the state of the button: while day rows are left only flag 0 draws, after
// them only flag 1. A random type arriving while a day row is on offer leaves the icon as it was.
// For flag 0 the kind comes from the row of the stored index, and the value is not used.
void DailyRvReward::GetShopBoxRefreshDayIcon(MapListViewMgr& home, int value, int flag) {
    const int day = DataManager::DailyRvIndex();
    DebugUtils::Log("DailyRvIndex:", day);
    int type = -1;
    if (const DailyRewardItem* row = DailyRewardDays::DayRow(day)) {
        if (flag == kDayIndexFlag) type = row->rewardtype;
    } else if (flag == kRandomTypeFlag) {
        type = value;
    }
    if (type >= 0 && home.DailyIcon) GlobalData::GetShopRewardIcon(*home.DailyIcon, type);
}
