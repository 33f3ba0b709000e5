#pragma once

#include <string>

#include "data/tables/ConfigTable.h"

// The rules that grade a won level (Ids 1-8, listed in Id order): by the shot proportion, and the
// stars won (`IsAdd` 0) or the use of added shots (`IsAdd` 1).
struct DifficultyRuleConfig : ConfigTable<DifficultyRuleConfig> {
    static constexpr const char* configName = "DifficultyRuleConfig";

    int Id = 0;
    std::string Name;
    float MinProportion = 0;
    float MaxMaProportion = 0;
    int StarLevel = 0;
    int IsAdd = 0;

    PLATFORM_JSON_FIELDS(Id, Name, MinProportion, MaxMaProportion, StarLevel, IsAdd)
};
