#pragma once

#include "data/tables/ConfigTable.h"

// The odds the chest odds dialog lists, one row per item line. A chest's column of 0 leaves the line
// out of that chest's list; `MaxNumber` 0 means the amount is fixed at `MinNumber`.
struct BoxInfo : ConfigTable<BoxInfo> {
    static constexpr const char* configName = "BoxInfo";

    int Id = 0;
    int PropId = 0;
    int MinNumber = 0;
    int MaxNumber = 0;
    float PtBox = 0;   // percent, ordinary chest
    float MidBox = 0;  // percent, medium chest
    float ProBox = 0;  // percent, advanced chest

    PLATFORM_JSON_FIELDS(Id, PropId, MinNumber, MaxNumber, PtBox, MidBox, ProBox)
};
