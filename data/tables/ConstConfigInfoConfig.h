#pragma once

#include <string>

#include "data/tables/ConfigTable.h"

// The score constants of the computed star targets, read by fixed Id: 1 score per placed bubble,
// 2 score added once per level, 3-5 the share of the maximum score for one, two and three stars.
struct ConstConfigInfoConfig : ConfigTable<ConstConfigInfoConfig> {
    static constexpr const char* configName = "ConstConfigInfoConfig";

    int Id = 0;
    std::string Name;
    float Parameter = 0;

    PLATFORM_JSON_FIELDS(Id, Name, Parameter)
};
