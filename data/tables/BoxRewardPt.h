#pragma once

#include "data/tables/ConfigTable.h"

// What the ordinary chest can give, one row per reward. Rows of one `ptboxquality` form a group whose
// draw weight is that value.
struct BoxRewardPt : ConfigTable<BoxRewardPt> {
    static constexpr const char* configName = "BoxRewardPt";

    int Id = 0;
    int rewardid = 0;  // item id
    int rewardnum = 0;
    int ptboxquality = 0;
    int ptboxprops = 0;  // not read

    PLATFORM_JSON_FIELDS(Id, rewardid, rewardnum, ptboxquality, ptboxprops)
};
