#pragma once

#include <functional>
#include <string>

#include "ads/UnitPool.h"
#include "framework/core/Singleton.h"
#include "screens/AdServices.h"

using MaxRewardSingle = PoolUnit;

// MAX's rewarded videos: a pool of the channel's three units (or the server's), built on first use.
// An earned video pays two frames after its close, once: `DataManager::SkinShowIndex` goes up, the
// caller's callback gets its request back, then "MSG_REWARD" [reward] is sent.
class MaxRewardAd : public Singleton<MaxRewardAd> {
  public:
    using Callback = std::function<void(const Reward&)>;

    MaxRewardAd();

    // Once per run: the SDK's events, the replacement ids, the first loads.
    void InitializeRewardedAds();
    void ShowRewardedAd(const Reward& reward, Callback callback);
    double CurrentHeightRevenue() const { return pool_.CurrentHeightRevenue(); }
    void LoadAd(const std::string& unitId) { pool_.LoadAd(unitId); }
    void ReLoadAd(const std::string& unitId) { pool_.ReLoadAd(unitId); }
    int NotFindReadyAds(int interval) { return pool_.NotFindReadyAds(interval); }
    void AdReceivedReward(const std::string& unitId) { pool_.AdReceivedReward(unitId); }

    UnitPool& pool() { return pool_; }

  private:
    UnitPool pool_;
};
