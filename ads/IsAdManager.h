#pragma once

#include <functional>

#include "framework/core/Singleton.h"
#include "screens/AdServices.h"

// The IronSource network. No IronSource client is built in yet: its start-up never completes and
// nothing is ever ready.
class IsAdManager {
  public:
    IsAdManager() = delete;

    // The SDK has reported its start-up complete.
    static inline bool IsInitSuccess = false;

    static void Init();
    static void LoadAds() {}
    static void OpenTest() {}
};

class ISInterAd : public Singleton<ISInterAd> {
  public:
    // The revenue of the last ready ad, US dollars.
    double CurrentHeightRevenue = 0;
    // Answers false at once.
    void ShowAd(InterLocation location, std::function<void(bool)> callback);
};

class ISRewardAd : public Singleton<ISRewardAd> {
  public:
    double CurrentHeightRevenue = 0;
    // Reports that no video is ready; the callback is never called.
    void ShowAd(const Reward& reward, AdServices::RewardCallback callback);
};

class ISBannerAd {
  public:
    ISBannerAd() = delete;

    static inline double CurrentHeightRevenue = 0;
    static void ShowBanner();
    static void HideBanner() {}
};
