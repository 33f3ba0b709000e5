#pragma once

#include "data/tables/ConfigTable.h"

// Each level's score factor for the computed star targets (Id = level number); a level without a row
// uses 1.
struct LevelinformationConfig : ConfigTable<LevelinformationConfig> {
    static constexpr const char* configName = "LevelinformationConfig";

    int Id = 0;
    float Integral_factor = 0;

    PLATFORM_JSON_FIELDS(Id, Integral_factor)
};
