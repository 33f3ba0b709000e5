#pragma once

#include "ads/AdManager.h"
#include "ads/UnitPool.h"

class MaxConfig {
  public:
    MaxConfig() = delete;

    static void sendIlrd(const AdUnitInfo& info, MaxAdFormat format);
};
