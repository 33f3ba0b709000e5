#pragma once

#include "data/tables/ConfigTable.h"

// Strategy E's count bands: those of `IncreaseProbabilityConfig` plus a weight by a colour's safe count.
// Read on forecast worker threads: `Init` it first.
struct IncreaseProbabilityAdvanceConfig : ConfigTable<IncreaseProbabilityAdvanceConfig> {
    static constexpr const char* configName = "IncreaseProbabilityAdvanceConfig";

    int Id = 0;
    int QuantityWeight = 0;
    int DropWeight = 0;
    int SafeWeight = 0;
    int DropMinAmount = 0;
    int DropMaxAmount = 0;
    int Min = 0;
    int Max = 0;
    int SafeMin = 0;
    int SafeMax = 0;
    int Difficult = 0;

    PLATFORM_JSON_FIELDS(Id, QuantityWeight, DropWeight, SafeWeight, DropMinAmount, DropMaxAmount, Min, Max,
                         SafeMin, SafeMax, Difficult)
};
