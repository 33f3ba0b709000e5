#pragma once

struct Reward;
class MapListViewMgr;

// The home's daily rewarded-video button: each day's first four videos pay the daily reward table's
// rows in order (through the day reward dialog); after them the button offers the shop's random
// reward. Its icon shows the kind on offer. The home calls these through its services.
namespace DailyRvReward {
// On every home visit: a new day's first run starts the day again; then the button's icon.
void InitDaily();
// The button (or a day cell's video button): the day's next video, or the random reward's.
void DailyRewardClick();
// A day video earned: the progress toast, the day dialog granting the row, the index one further.
void OnReveiveDailyReward(const Reward& reward);
// A random reward earned: the shop pays it.
void OnReceiveReward(const Reward& reward);
// "MSG_SHOP_RV_REWARD__SUCCESS" [value, flag]: flag 0 carries the day index, flag 1 the random type.
void GetShopBoxRefreshDayIcon(MapListViewMgr& home, int value, int flag);
}  // namespace DailyRvReward
