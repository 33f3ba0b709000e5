#pragma once

#include "data/tables/ConfigTable.h"

// Count bands of strategy D's weights, grouped by probability grade (`Difficult`, 1 upwards); within a
// grade the bands rise and do not overlap. Read on forecast worker threads: `Init` it first.
struct IncreaseProbabilityConfig : ConfigTable<IncreaseProbabilityConfig> {
    static constexpr const char* configName = "IncreaseProbabilityConfig";

    int Id = 0;
    int QuantityWeight = 0;
    int DropWeight = 0;
    int DropMinAmount = 0;
    int DropMaxAmount = 0;
    int Min = 0;
    int Max = 0;
    int Difficult = 0;

    PLATFORM_JSON_FIELDS(Id, QuantityWeight, DropWeight, DropMinAmount, DropMaxAmount, Min, Max, Difficult)
};
