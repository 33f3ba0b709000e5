#pragma once

#include "data/tables/MidBoxRewards.h"

// What the advanced (1500-coin) chest can give.
struct BoxRewardPro : MidBoxRewards<BoxRewardPro> {
    static constexpr const char* configName = "BoxRewardPro";
};
