/*
 * Gathers pointers to the table's chest rows, draws one and parses its reward text, passing a
 * label with the row's Id to the parser.
 */
#include "data/tables/TaskConfig.h"

#include "framework/core/ListEx.h"

std::optional<std::vector<RewardEntry>> TaskConfig::RandomChestReward() {
    std::vector<const TaskConfig*> chests;
    for (const TaskConfig& row : Datas()) {
        if (row.tasktype == kChestType) chests.push_back(&row);
    }
    if (chests.empty()) return std::nullopt;
    const TaskConfig* chest = ListEx::Random(chests, 1).front();
    return ReadRewardEntries(chest->reward, "TaskConfig " + std::to_string(chest->Id));
}
