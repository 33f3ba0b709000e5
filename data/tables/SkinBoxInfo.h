#pragma once

#include "data/tables/ConfigTable.h"

// The coin offers of the skin screen; the offer at list position n (from 0) is the row with `Id` n + 1.
struct SkinBoxInfo : ConfigTable<SkinBoxInfo> {
    static constexpr const char* configName = "SkinBoxInfo";

    int Id = 0;
    int BoxType = 0;  // 0: free, paid by a rewarded video; otherwise a store product
    int BoxId = 0;    // free: text key of the label; store: the PurchasesConfig Id

    PLATFORM_JSON_FIELDS(Id, BoxType, BoxId)
};
