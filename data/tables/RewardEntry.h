#pragma once

#include <string_view>
#include <vector>

#include "platform/json/JsonRecord.h"

// One reward of a daily task, the task chest or a daily-challenge stage: `num` of item `id`. The reward
// columns of TaskConfig and DailyChallengeRewardConfig hold JSON arrays of these.
struct RewardEntry {
    int id = 0;
    int num = 0;

    PLATFORM_JSON_FIELDS(id, num)
};

using ChallengeRewardData = RewardEntry;
using TaskRewardItem = RewardEntry;

// Reads a reward column. An empty text is no reward; a malformed one logs an error naming `where` (the
// table and row) and gives no reward either.
std::vector<RewardEntry> ReadRewardEntries(std::string_view text, std::string_view where);
