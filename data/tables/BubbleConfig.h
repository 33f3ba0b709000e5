#pragma once

#include <string>

#include "data/tables/ConfigTable.h"

// The bubble kinds the help and the bubble tutorials show; `Id` numbers kinds as tutorials do
// (GuideType 5 to 19, GuideConfig::BubbleId).
struct BubbleConfig : ConfigTable<BubbleConfig> {
    static constexpr const char* configName = "BubbleConfig";

    int Id = 0;
    int Name = 0;             // text key
    int GuidDescription = 0;  // text key, bubble tutorial dialogs
    int Description = 0;      // text key, help
    std::string Icon;         // among the booster icons
    int Order = 0;            // place in the help, ascending

    PLATFORM_JSON_FIELDS(Id, Name, GuidDescription, Description, Icon, Order)
};
