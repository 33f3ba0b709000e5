#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/tables/ConfigTable.h"
#include "data/tables/RewardEntry.h"

// What a daily task counts; the numbers are those of TaskConfig::taskkind.
enum class TaskKind { Eliminate = 1, Pass = 2, Polyline = 3, Star = 4, Drap = 5, Prop = 6 };

// The daily tasks and the rewards of the task chest. A wave draws its tasks by `taskdifficulty`, so
// chest rows carry a difficulty no wave asks for.
struct TaskConfig : ConfigTable<TaskConfig> {
    static constexpr const char* configName = "TaskConfig";
    static constexpr int kChestType = 2;  // the `tasktype` of a chest row

    // The reward list of a chest row drawn at random (engine random); none without a chest row.
    static std::optional<std::vector<RewardEntry>> RandomChestReward();

    int Id = 0;
    int tasktype = 0;  // 2: a reward of the task chest; otherwise a task
    int taskkind =
        0;  // what it counts, by TaskKind: 1 pops, 2 wins, 3 bank shots, 4 stars, 5 drops, 6 boosters
    int taskdifficulty = 0;
    int taskTarget = 0;  // the bubble id (pops) or booster id (boosters) that counts; -1 any
    int taskTargetNum = 0;
    int taskwrite = 0;   // text key of the description, given taskTargetNum as "{0}"
    std::string reward;  // JSON array of TaskRewardItem
    int tasktime = 0;    // not read
    std::string taskicon;

    PLATFORM_JSON_FIELDS(Id, tasktype, taskkind, taskdifficulty, taskTarget, taskTargetNum, taskwrite, reward,
                         tasktime, taskicon)
};
