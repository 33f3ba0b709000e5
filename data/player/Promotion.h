#pragma once

#include <cstdint>

#include "platform/json/JsonRecord.h"

// The packs tied to time; stored as their integer.
enum class PromotionType {
    newbie = 0,
    bubble = 1,
    apprentice = 2,
    specialty = 3,
    master = 4,
    kemp = 5,
    limit1 = 6,  // the 18-hour pack
    limit2 = 7,  // the 6-hour pack
    Difficulty = 8,
};

// One pack offer, as the saved offer record holds it. Kept below the shop because the home shows
// which offers are on.
struct Promotion {
    int promotionType = 0;
    bool isReceived = false;
    int64_t triggerTimer = 0;  // a limited pack's start in local seconds; 0 for daily packs
    int configId = 0;          // the product's PurchasesConfig row

    PLATFORM_JSON_FIELDS(promotionType, isReceived, triggerTimer, configId)
};
