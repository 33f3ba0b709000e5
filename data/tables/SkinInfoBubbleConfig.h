#pragma once

#include <string>

#include "data/tables/ConfigTable.h"

// The bubble skins; `Id` is the skin's position in its list, counted from 0.
struct SkinInfoBubbleConfig : ConfigTable<SkinInfoBubbleConfig> {
    static constexpr const char* configName = "SkinInfoBubbleConfig";

    int Id = 0;
    int SkinGet = 0;            // 1 coins, 2 reaching a level, 3 diamonds; other values: no price or level
    int SkinActive = 0;         // the coins, level or diamonds SkinGet asks for
    bool SkinColorful = false;  // not read
    std::string SkinIcon;
    int SKinTitle = 0;  // text key

    PLATFORM_JSON_FIELDS(Id, SkinGet, SkinActive, SkinColorful, SkinIcon, SKinTitle)
};
