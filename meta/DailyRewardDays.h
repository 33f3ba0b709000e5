#pragma once

struct DailyRewardItem;
class IMsgSender;

// The day phase of the daily rewarded-video reward: each day's first four videos pay the daily
// reward table's rows in order, counted by the stored day index.
namespace DailyRewardDays {
inline constexpr int kDayRewards = 4;

// The row the day index pays; null once the day's rewards are taken, and past the end of a short
// table (broken data: no row outside it is read).
const DailyRewardItem* DayRow(int dayIndex);
// A day video earned: the day reward dialog opens (granting the row of the index as it opens) and
// the index moves on; while day rewards remain, the "daily_rewards" event and the button's icon
// message for the next row follow.
void Earned(IMsgSender* sender);
}  // namespace DailyRewardDays
