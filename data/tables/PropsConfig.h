#pragma once

#include <string>

#include "data/tables/ConfigTable.h"

// The boosters and rewards as items: 1001 bomb, 1002 light, 1003 rainbow, 1004 fire, 1005 gold,
// 1006 diamond, 1007 ticket, 1008 frozen, 1009 clock.
struct PropsConfig : ConfigTable<PropsConfig> {
    static constexpr const char* configName = "PropsConfig";

    int Id = 0;
    int Name = 0;         // text key
    int Description = 0;  // text key
    std::string Icon;
    std::string uiIcon;  // icon in the daily-task set
    int Price = 0;       // coins for one booster bought during a level

    PLATFORM_JSON_FIELDS(Id, Name, Description, Icon, uiIcon, Price)
};
