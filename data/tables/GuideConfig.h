#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/ConfigTable.h"

// The tutorials, one row per tutorial. `GuideType` 1 is the first aiming tutorial, 2 and 3 point at
// the shooter and the aiming angle, 5 to 19 introduce the bubble kind of that BubbleConfig id, and
// 1001 bomb, 1002 fire, 1003 light, 1004 rainbow are the booster tutorials (a numbering of their own,
// unlike the item ids).
struct GuideConfig : ConfigTable<GuideConfig> {
    static constexpr const char* configName = "GuideConfig";

    int Id = 0;
    int Level = 0;
    int GuideType = 0;
    std::string DialogType;  // the DialogName of the dialog that shows it
    bool GuideSwitch = false;
    int ShowType = 0;          // 1: the in-level panel shows it when the level asks
    int PropDes = 0;           // text key of a booster tutorial's first step
    int PropUseDes = 0;        // text key of its second step
    std::string GenerateType;  // the strategy letters it applies to, e.g. "ABCDE"
    std::string Animation;
    int BubbleId = 0;  // the kind it introduces (BubbleConfig ids, MysteryRewardConfig PropIds); 0 none

    PLATFORM_JSON_FIELDS(Id, Level, GuideType, DialogType, GuideSwitch, ShowType, PropDes, PropUseDes,
                         GenerateType, Animation, BubbleId)

    // In the three lookups a row applies to `strategy` when its GenerateType contains the whole
    // strategy text (case-sensitive). The first and the last answer none unless the strategy text holds
    // at least one of the letters "A" to "E".

    // Every row that applies, in file order (possibly none of them). Hold the result before walking
    // it: a range-for over `*GetGuideConfigByStretagy(s)` outlives the list.
    static std::optional<std::vector<const GuideConfig*>> GetGuideConfigByStretagy(std::string_view strategy);
    // Whether a row that applies runs at `level`.
    static bool IsExitGuideById(int level, std::string_view strategy);
    // The first row that applies and introduces bubble kind `kind`.
    static const GuideConfig* GetGuideConfigByBubbleId(int kind, std::string_view strategy);
};
