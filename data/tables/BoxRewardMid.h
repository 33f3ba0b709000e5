#pragma once

#include "data/tables/MidBoxRewards.h"

// What the medium (500-coin) chest can give.
struct BoxRewardMid : MidBoxRewards<BoxRewardMid> {
    static constexpr const char* configName = "BoxRewardMid";
};
