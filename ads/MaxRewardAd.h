#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/MaxPools.h"
#include "ads/UnitPool.h"
#include "framework/core/Singleton.h"
#include "platform/sdk/MaxSdk.h"
#include "screens/AdServices.h"

using MaxRewardSingle = PoolUnit;

// MAX's rewarded videos: a pool of the channel's three units (or the server's), built on first use.
// An earned video pays two frames after its close, once: `DataManager::SkinShowIndex` goes up, the
// caller's callback gets its request back, then "MSG_REWARD" [reward] is sent.
class MaxRewardAd : public Singleton<MaxRewardAd>, public MaxPoolAd {
  public:
    using Callback = std::function<void(const Reward&)>;
    using AdInfo = platform::MaxSdk::AdInfo;

    MaxRewardAd();

    // Once per run: the SDK's events, the replacement ids, the first loads.
    void InitializeRewardedAds();
    void ShowRewardedAd(const Reward& reward, Callback callback);

    // The SDK's events of the rewarded units.
    void OnRewardedAdLoadedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnRewardedAdLoadFailedEvent(const std::string& adUnitId, int errorCode);
    void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, int errorCode);
    void OnRewardedAdClickedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnRewardedAdHiddenEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& adInfo);

    // MAX rewarded the current show (the pool keeps the flag with the show waiting for its close).
    bool _isReward() const { return pool_.IsRewarded(); }

    const std::vector<std::unique_ptr<MaxRewardSingle>>& _rewardAds = pool_.units();
    Reward _reward;                 // the current show's request
    Callback _receiveRewardAction;  // the current show's callback; dropped once called

  private:
    // The current show earned its reward and closed.
    void FinishRewarded();
};
