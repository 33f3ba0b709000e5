#pragma once

#include <cstdint>
#include <functional>

#include "platform/json/JsonRecord.h"

// The limited-time packs' saved record; the packs feature adds its pack list and time limit.
struct PromotionModel {
    int64_t updateData = 0;
    int64_t lastBuyDate = 0;

    PLATFORM_JSON_FIELDS(updateData, lastBuyDate)
};

// The limited-time packs.
class PromotionManager {
  public:
    PromotionManager() = delete;

    // Asks the backend for the player's promotion record; the handler is told whether the backend
    // answered. Keeping the record comes with the limited-time packs feature.
    static void Login(std::function<void(bool answered)> handler);
    static void BuySuccess(int productId);
};
