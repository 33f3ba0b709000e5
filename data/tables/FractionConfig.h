#pragma once

#include "data/tables/ConfigTable.h"

// Star scores by level (Id = the level file's level number); row 1 stands in for a level without a row.
struct FractionConfig : ConfigTable<FractionConfig> {
    static constexpr const char* configName = "FractionConfig";

    int Id = 0;
    int star1 = 0;
    int star2 = 0;
    int star3 = 0;

    PLATFORM_JSON_FIELDS(Id, star1, star2, star3)
};
