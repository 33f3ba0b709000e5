#pragma once

#include "screens/AdServices.h"

// The network's medium rectangle: one view, shown at a placement and hidden again.
class MaxMRECsAd {
  public:
    MaxMRECsAd() = delete;

    // True once a medium rectangle has loaded.
    static bool IsReady();
    static void ShowMREC(MrecLocation location);
    static void CloseMREC();
};
