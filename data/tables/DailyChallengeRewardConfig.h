#pragma once

#include <string>
#include <vector>

#include "data/tables/ConfigTable.h"
#include "data/tables/RewardEntry.h"
#include "platform/core/Random.h"
#include "platform/loop/Engine.h"

// The rewards that can follow a daily-challenge stage, by class: 1 after stage 2, 2 after stage 4,
// 3 after stage 5.
struct DailyChallengeRewardConfig : ConfigTable<DailyChallengeRewardConfig> {
    static constexpr const char* configName = "DailyChallengeRewardConfig";

    int Id = 0;
    int type = 0;
    std::string reward;  // JSON array of ChallengeRewardData

    PLATFORM_JSON_FIELDS(Id, type, reward)

    // The reward of one row of the class that follows `stage` (class 0 for any other stage), drawn
    // uniformly from `random`; an empty list when no row has that class or the drawn row has no reward.
    static std::vector<ChallengeRewardData> GetRandomReward(
        int stage, platform::Random& random = platform::Engine::Current().random());
};
