#pragma once

#include <functional>
#include <string>

#include "ads/UnitPool.h"
#include "framework/core/Singleton.h"
#include "screens/AdServices.h"

using MaxInterSingle = PoolUnit;

// MAX's interstitials: a pool of the channel's three units (or the server's), built on first use.
// A show's continuation is called exactly once: false at once without a ready unit or when the
// display fails, true two frames after the close.
class MaxInterAd : public Singleton<MaxInterAd> {
  public:
    MaxInterAd();

    // Once per run: the SDK's events, the replacement ids, the first loads.
    void InitializeInterstitialAds();
    void ShowInterstitial(InterLocation location, std::function<void(bool)> continuation);
    double CurrentHeightRevenue() const { return pool_.CurrentHeightRevenue(); }
    void LoadAd(const std::string& unitId) { pool_.LoadAd(unitId); }
    void ReLoadAd(const std::string& unitId) { pool_.ReLoadAd(unitId); }
    int NotFindReadyAds(int interval) { return pool_.NotFindReadyAds(interval); }
    void AdReceivedReward(const std::string& unitId) { pool_.AdReceivedReward(unitId); }

    UnitPool& pool() { return pool_; }

  private:
    UnitPool pool_;
};
