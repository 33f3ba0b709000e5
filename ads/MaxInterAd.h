#pragma once

#include <functional>
#include <string>

#include "ads/MaxPools.h"
#include "ads/UnitPool.h"
#include "framework/core/Singleton.h"
#include "screens/AdServices.h"

using MaxInterSingle = PoolUnit;

// MAX's interstitials: a pool of the channel's three units (or the server's), built on first use.
// A show's continuation is called exactly once: false at once without a ready unit or when the
// display fails, true two frames after the close.
class MaxInterAd : public Singleton<MaxInterAd>, public MaxPoolAd {
  public:
    MaxInterAd();

    // Once per run: the SDK's events, the replacement ids, the first loads.
    void InitializeInterstitialAds();
    void ShowInterstitial(InterLocation location, std::function<void(bool)> continuation);
};
