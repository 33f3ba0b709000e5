/*
 * Draws a random reward for a finished stage. GetRandomReward maps the stage to a class, gathers
 * the table rows whose type matches, picks one and lets ReadRewardEntries parse its JSON text.
 */
#include "data/tables/DailyChallengeRewardConfig.h"

#include <string>

#include "platform/core/Log.h"

namespace {

int RewardClassAfter(int stage) {
    switch (stage) {
        case 2:
            return 1;
        case 4:
            return 2;
        case 5:
            return 3;
        default:
            return 0;
    }
}

}  // namespace

std::vector<ChallengeRewardData> DailyChallengeRewardConfig::GetRandomReward(int stage,
                                                                             platform::Random& random) {
    const int rewardClass = RewardClassAfter(stage);
    std::vector<const DailyChallengeRewardConfig*> candidates;
    for (const DailyChallengeRewardConfig& row : Datas()) {
        if (row.type == rewardClass) candidates.push_back(&row);
    }
    // Must come before the draw: with no candidates there is no element to index.
    if (candidates.empty()) return {};
    const DailyChallengeRewardConfig& chosen =
        *candidates[random.Range(0, static_cast<int>(candidates.size()))];
    platform::Log::Info("Daily challenge reward: " + chosen.reward);
    return ReadRewardEntries(chosen.reward, "DailyChallengeRewardConfig row " + std::to_string(chosen.Id));
}
