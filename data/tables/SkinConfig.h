#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/json/JsonRecord.h"

// One band of the skin coin reward: a draw below `Probability` picks one of `Coins`.
struct GetCoinItem {
    int Probability = 0;
    std::vector<int> Coins;

    PLATFORM_JSON_FIELDS(Probability, Coins)
};

// The skin diamond reward: claims per day at the high rate, and the amounts within and after them.
struct GetDiamond {
    int Diamond_get_times = 0;
    int Diamond_get_number = 0;
    int usual_get_number = 0;

    PLATFORM_JSON_FIELDS(Diamond_get_times, Diamond_get_number, usual_get_number)
};

// One day of the daily reward.
struct DailyRewardItem {
    int rewardtype = 0;    // 0 coins, 1 diamonds, 2 a chest
    std::string rewardId;  // for a chest, its id as decimal text
    int num = 0;

    PLATFORM_JSON_FIELDS(rewardtype, rewardId, num)
};

// The skin and economy settings: the configuration value "SkinConfig", else the resource of that name.
// The lists are empty where the text has none; BoxCd alone tells an absent list from an empty one.
struct SkinConfig {
    int SkinLevel = 12;
    int RvIndex = 10;
    std::vector<GetCoinItem> GetCoin;
    std::optional<::GetDiamond> GetDiamond;
    std::optional<std::vector<int>> BoxCd;  // the lucky box's cooldowns in minutes
    std::vector<DailyRewardItem> DailyReward;

    PLATFORM_JSON_FIELDS(SkinLevel, RvIndex, GetCoin, GetDiamond, BoxCd, DailyReward)
};
