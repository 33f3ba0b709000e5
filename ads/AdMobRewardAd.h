#pragma once

#include <string>

#include "ads/UnitPool.h"
#include "framework/core/IMsgSender.h"
#include "framework/core/Singleton.h"
#include "screens/AdServices.h"

using AdMobRewardSingle = PoolUnit;

// AdMob's rewarded videos: the channel's three units (or the server's), loaded 2 s after the start.
// A video earned and closed sends "MSG_REWARD" [reward] at the close, and two frames later raises
// `DataManager::SkinShowIndex` and gives the caller its request back, once. Nothing is called back
// when none was ready, the display failed or the player closed before the reward.
class AdMobRewardAd : public Singleton<AdMobRewardAd>, public IMsgSender {
  public:
    AdMobRewardAd();

    // Once per run: the SDK's events, the server's ids, the first loads.
    static void LoadRewardedAd(const std::string& location);
    static void ShowRewardedAd(const Reward& reward, AdServices::RewardCallback callback);
    static double HighestRevenue();
    static int NotFindReadyAds(int interval, const std::string& location);
    static UnitPool& pool() { return Instance().pool_; }

  private:
    UnitPool pool_;
};
