#pragma once

#include <cstdint>
#include <functional>

#include "platform/sdk/AdImpressions.h"
#include "screens/AdServices.h"

// The AdMob network's start-up. No AdMob client is built in yet: it starts at once, serves nothing
// and its pools report no revenue.
class AdmobAdMgr {
  public:
    AdmobAdMgr() = delete;

    // The start-up flags, process-wide as the SDK is (tests set them to a network's states).
    static inline bool _IsConsentComplete = false;
    static inline bool _isObtainedID = false;
    static inline bool _isInitComplete = false;

    // Starts consent and the SDK; `initCallback` (when given) runs once it has started.
    static void Init(std::function<void()> initCallback);
    // Asks for the server's replacement unit ids (none are served here: they count as obtained).
    static void GetReplaceID();
    static bool IsConsentComplete();
    static bool IsObtainedID();
    // The SDK has started and the replacement ids are there.
    static bool IsInitComplete();
    // The revenue of one paid event, US dollars, from its micro-units and the adapter that served.
    static double FilterFbEcpmRevenue(std::int64_t value, const platform::AdMobAdapterResponse& adapter);
    // The SDK's ad inspector, once started (none here).
    static void OpenAdInspector() {}
};

// AdMob's pools: nothing is ever ready.
class AdMobRewardAd {
  public:
    AdMobRewardAd() = delete;
    // Reports that no video is ready; the callback is never called.
    static void ShowRewardedAd(const Reward& reward, AdServices::RewardCallback callback);
    static double HighestRevenue() { return 0; }
};

class AdMobInterAd {
  public:
    AdMobInterAd() = delete;
    // Answers false at once.
    static void ShowInterAd(InterLocation location, std::function<void(bool)> callback);
    static double HighestRevenue() { return 0; }
};

class AdMobBannerAd {
  public:
    AdMobBannerAd() = delete;
    static void ShowBannerAd(const char* location);
    static void HideBannerAd() {}
    static double HighestRevenue() { return 0; }
};
