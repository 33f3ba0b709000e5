#pragma once

#include <functional>
#include <string_view>

#include "screens/AdServices.h"

// The ad networks the strategy can choose per ad type; the values are the server's.
enum class AdStrategyPlatform {
    None = 0,
    Max = 1,
    IronSource = 2,
    Admob = 3,
    AdmobMax = 4,
    IronSourceMax = 5
};

// The format of a paid impression, as the revenue reports name it.
enum class MaxAdFormat { REWARDED, INTER, BANNER, MREC, APPOPEN };

// The single entry to every ad: the gates, and the network that serves each ad type (all ad types go to
// the MAX network, served on the desktop by the ad network stand-in of the platform). Main thread only.
class AdManager {
  public:
    AdManager() = delete;

    using RewardCallback = AdServices::RewardCallback;
    using InterCallback = std::function<void(bool)>;

    // The global ad switch (the debug options change it): while off, rewarded videos, interstitials,
    // the banner and the medium rectangle show nothing.
    static inline bool IsShowAdSet = true;
    // A debug flag with no reader in the ad layer.
    static inline bool IsPubMaticTestMode = false;
    // Set whenever an interstitial request passes the gates.
    static inline bool IsPlayedInter = false;

    // Hands the ad layer's answers to the screens, the level flow and the shell below it. Called once at
    // start-up after the lower subsystems have installed theirs.
    static void Install();

    // First ad step of start-up: every ad type goes to MAX again.
    static void InitSdk();
    // Starts the ad networks: MAX, with its units.
    static void GetAdPlatform();
    // The network chosen for an ad type ("rv", "inter", "banner", "mrec"); None before InitSdk.
    static AdStrategyPlatform PlatformOf(const char* adType);

    // A rewarded video while the switch is on. On an earned reward `callback` (when given) runs with
    // the reward, then "MSG_REWARD" [reward] is sent; an unfilled or early-closed video calls nothing.
    static void ShowRv(const Reward& reward, RewardCallback callback);
    // The same at once, without the switch.
    static void ShowRv1(const Reward& reward, RewardCallback callback);
    // An interstitial when ads are not removed, the switch is on and the pacing allows; `callback`
    // (when given) runs exactly once: true after the ad closed, false at once when none showed.
    static void ShowInter(InterLocation location, InterCallback callback);
    // The same at once, without the gates.
    static void ShowInter1(InterLocation location, InterCallback callback);
    // The interstitial pacing: from the extra placements' level when those are on, else the remote
    // configuration's `adsconfig`.
    static bool IsShowInterAd();
    // False once the player bought the removal of ads (the preference "NoAdsBought" is 2).
    static bool IsPlayOpenAds();

    // The medium rectangle while the switch is on (it is drawn only once loaded); CloseMREC hides it.
    static void ShowMREC(MrecLocation location);
    static void CloseMREC();
    // The bottom banner when ads are not removed, the switch is on and the remote `isBannerShow` is.
    static void ShowBanner();
    static void HideBanner();
    static void DestroyBanner();
    // The adaptive banner's height, for the in-level layout.
    static float BannerHeight();

    static bool IsAdTypeOpen(std::string_view network, std::string_view adType);
    static void TryReportInitComplete();
    static void AdLog(std::string_view network, std::string_view adType, std::string_view step,
                      std::string_view message);
};
