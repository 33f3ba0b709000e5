#pragma once

#include <string>

#include "data/tables/ConfigTable.h"

// What a mystery cover can turn into (`PropId` 1-19); rows with `Switch` 1 are candidates, drawn by
// `Weight`.
struct MysteryRewardConfig : ConfigTable<MysteryRewardConfig> {
    static constexpr const char* configName = "MysteryRewardConfig";

    int Id = 0;
    std::string Name;
    std::string Description;
    int PropId = 0;
    int Switch = 0;
    int Weight = 0;

    PLATFORM_JSON_FIELDS(Id, Name, Description, PropId, Switch, Weight)
};
