#pragma once

#include <functional>
#include <string>

#include "ads/UnitPool.h"
#include "framework/core/Singleton.h"
#include "screens/AdServices.h"

using AdMobInterSingle = PoolUnit;

// AdMob's interstitials: the channel's three units (or the server's), loaded at once when started.
// A show's continuation is called exactly once: false at once without a ready unit or when the
// display fails, true two frames after the close.
class AdMobInterAd : public Singleton<AdMobInterAd> {
  public:
    AdMobInterAd();

    // Once per run: the SDK's events, the server's ids, the first loads.
    static void LoadInterAd(const std::string& location);
    static void ShowInterAd(InterLocation location, std::function<void(bool)> callback);
    static double HighestRevenue();
    static int NotFindReadyAds(int interval, const std::string& location);
    static UnitPool& pool() { return Instance().pool_; }

  private:
    UnitPool pool_;
};
