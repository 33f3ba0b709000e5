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

using MaxInterSingle = PoolUnit;

// MAX's interstitials: a pool of the channel's three units (or the server's), built on first use.
// A show's continuation is called exactly once: false at once without a ready unit or when the
// display fails, true two frames after the close.
class MaxInterAd : public Singleton<MaxInterAd>, public MaxPoolAd {
  public:
    using AdInfo = platform::MaxSdk::AdInfo;

    MaxInterAd();

    // Once per run: the SDK's events, the replacement ids, the first loads.
    void InitializeInterstitialAds();
    void ShowInterstitial(InterLocation location, std::function<void(bool)> continuation);

    // The SDK's events of the interstitial units.
    void OnInterstitialLoadedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnInterstitialLoadFailedEvent(const std::string& adUnitId, int errorCode);
    void OnInterstitialDisplayedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnInterstitialAdFailedToDisplayEvent(const std::string& adUnitId, int errorCode);
    void OnInterstitialClickedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnInterstitialHiddenEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnInterstitialAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& adInfo);

    const std::vector<std::unique_ptr<MaxInterSingle>>& _interAds = pool_.units();
};
