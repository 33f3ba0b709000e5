#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/IMsgSender.h"
#include "framework/core/Singleton.h"
#include "platform/scene/Ref.h"
#include "screens/AdServices.h"

// The IronSource network: the SDK's start-up and impression data. Its SDK keeps one ad per type, so
// there is no pool and no unit id (the events carry the auction id instead). Nothing happens before
// Init; the ad types the strategy gives to IronSource are set up once its start-up completes, and each
// then loads again after every close, show failure and load failure. Main thread only.
class IsAdManager {
  public:
    IsAdManager() = delete;

    // The SDK has reported its start-up complete.
    static inline bool IsInitSuccess = false;

    // Registers the SDK's handlers and starts it with the channel's app key.
    static void Init();
    // Once: sets up the interstitial, the banner and the rewarded video, each where the strategy gives
    // it to IronSource.
    static void LoadAds();
    // The SDK's test suite; nothing calls it.
    static void OpenTest();
    // Tests: a new run.
    static void Reset();

  private:
    static inline bool _isLoaded = false;
};

// IronSource's interstitial. Each show request is answered exactly once: false at once when none is
// ready, false when the display fails or a newer request replaces it, true after the ad closed.
class ISInterAd : public Singleton<ISInterAd>, public platform::Living {
  public:
    using Continuation = std::function<void(bool)>;

    std::string ad_location;  // the InterLocation of the current show request
    int FailErrorCode = 0;
    int interstitialRetryAttempt = 0;  // load failures in a row
    Continuation CloseAction;
    double CurrentHeightRevenue = 0;  // of the last ready ad, US dollars; kept after it showed
    static inline int64_t LoadStartTime = 0;
    static inline int64_t _LastNeedShowTime = 0;  // 0 before the first show request

    // Registers the SDK's events, then loads.
    void Init();
    // Asks the SDK for an interstitial unless one is ready; `location` is reported with the request.
    void LoadAd(std::string_view location);
    void ShowAd(InterLocation location, Continuation callback);
};

// IronSource's rewarded video. A show request pays once, when the SDK reports the reward (before or
// after the close): SkinShowIndex goes up, the callback gets the request back, then "MSG_REWARD"
// [reward] is sent. No video, a failed display or a close without reward shows toast 1044 instead.
class ISRewardAd : public Singleton<ISRewardAd>, public platform::Living, public IMsgSender {
  public:
    std::function<void(const Reward&)> receiveRewardAction;
    std::optional<::Reward> Reward;  // the request not yet paid
    std::string ad_location;         // the RewardLocation of the last request
    int rewardedRetryAttempt = 0;
    bool _isReward = false;  // the current show earned its reward
    int FailErrorCode = 0;
    double CurrentHeightRevenue = 0;
    static inline int64_t LoadStartTime = 0;
    static inline int64_t _LastNeedShowTime = 0;

    void Init();
    void LoadAd(std::string_view location);
    void ShowAd(const ::Reward& reward, AdServices::RewardCallback callback);
};

// IronSource's bottom banner: hidden from its set-up until shown.
class ISBannerAd {
  public:
    ISBannerAd() = delete;

    static inline int LoadCount = 0;  // load failures in a row
    static inline double CurrentHeightRevenue = 0;
    static inline int64_t LoadStartTime = 0;

    // Registers the SDK's events, loads the banner and hides it at once.
    static void Init();
    static void LoadBanner();
    // While the global ad switch is on.
    static void ShowBanner();
    static void HideBanner();
};
