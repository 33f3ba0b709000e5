#pragma once

#include <functional>

#include "framework/core/Singleton.h"
#include "screens/AdServices.h"

// MAX's rewarded videos. Until its unit pool lands, the ad network stand-in of the platform serves
// them, and no unit reports a revenue.
class MaxRewardAd : public Singleton<MaxRewardAd> {
  public:
    using RewardCallback = AdServices::RewardCallback;

    // Shows a video; on an earned reward the reward counter goes up, `callback` (when given) runs with
    // the reward and "MSG_REWARD" [reward] is sent. An unfilled or early-closed video calls nothing.
    void ShowRewardedAd(const Reward& reward, RewardCallback callback);
    // The highest revenue among the ready units, US dollars; 0 with none.
    double CurrentHeightRevenue() const { return 0; }
};
