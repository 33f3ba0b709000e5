#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/tables/ConfigTable.h"

// The stages of the daily challenge in stage order; the lookups address a stage by its row position,
// not by `Id`.
struct DailyChallengeConfig : ConfigTable<DailyChallengeConfig> {
    static constexpr const char* configName = "DailyChallengeConfig";

    int Id = 0;
    int Difficulty = 0;  // not read
    std::string Levels;  // candidate level numbers, separated by ";"
    float Time = 0;      // seconds between the board's timed descents

    PLATFORM_JSON_FIELDS(Id, Difficulty, Levels, Time)

    // The candidate levels of stage `stage` (from 1) in text order, leaving out pieces that are not
    // integers, and the stage's descent interval in `time`; none, with `time` untouched, for a stage
    // outside 1 to the row count.
    static std::optional<std::vector<int>> GetLevelsById(int stage, float& time);
    // The stages of a day.
    static int GetMaxLevel() { return 5; }
};
