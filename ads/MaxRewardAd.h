#pragma once

#include <functional>
#include <string>

#include "ads/MaxPools.h"
#include "ads/UnitPool.h"
#include "framework/core/Singleton.h"
#include "screens/AdServices.h"

using MaxRewardSingle = PoolUnit;

// MAX's rewarded videos: a pool of the channel's three units (or the server's), built on first use.
// An earned video pays two frames after its close, once: `DataManager::SkinShowIndex` goes up, the
// caller's callback gets its request back, then "MSG_REWARD" [reward] is sent.
class MaxRewardAd : public Singleton<MaxRewardAd>, public MaxPoolAd {
  public:
    using Callback = std::function<void(const Reward&)>;

    MaxRewardAd();

    // Once per run: the SDK's events, the replacement ids, the first loads.
    void InitializeRewardedAds();
    void ShowRewardedAd(const Reward& reward, Callback callback);
};
