#pragma once

#include <any>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/analytics/AFModel.h"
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

// The single entry to every ad and the owner of the ad strategy: which network serves each ad type
// ("rv", "inter", "banner", "mrec"), which networks start, whether an interstitial may show, and
// which of two networks serves when the strategy mixes them (the higher ready revenue, MAX on a tie).
// The strategy starts all-MAX, is asked of the tag service once per run when the attribution's
// conversion data arrives, and falls back to all-MAX when a minute's check finds the networks
// unready. Its state lives for the run. Main thread only.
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

    // The tag that holds the strategy, and the preference prefix of the debug overrides per ad type.
    static constexpr const char* kPlatformTag = "Ad_Platform";
    static constexpr const char* kTestPlatformKey = "TestAdPlatform_";
    // Seconds from the strategy request to the first init check, and between checks.
    static constexpr float kCheckSeconds = 60;

    // Hands the ad layer's answers to the screens, the level flow, the shell and the attribution
    // below it. Called once at start-up after the lower subsystems have installed theirs.
    static void Install();

    // First ad step of start-up: every ad type to MAX again, then the pre-bid SDK.
    static void InitSdk();
    // The attribution's conversion data (null when there is none): on the first call of a run, asks
    // for the strategy of the install's media source, then starts the networks. Later calls: nothing.
    static void GetAdPlatform(const AFModel* model);
    // The form the loading screen calls: nothing.
    static void GetAdPlatform() {}
    // Applies the server's network for one ad type: a non-zero debug override wins unchanged, an
    // undefined or zero value becomes MAX; the network (or both of a pair) joins the start set.
    static void SetAdPlatform(std::string_view adType, int serverValue);
    // Starts the networks of the start set, once per run.
    static void InitOtherSdk();
    // The minute's check: reports what is not ready, falls back to all-MAX where the strategy cannot
    // recover, else checks again a minute later.
    static void CheckInit();

    // The network chosen for an ad type; None for a type with none.
    static AdStrategyPlatform PlatformOf(std::string_view adType);
    // The networks to start (a pair's members, or an undefined override as it stands).
    static const std::set<AdStrategyPlatform>& InitPlatforms();
    // The networks have been started; the init checks run so far.
    static bool IsInitialized();
    static int RetryCount();

    // A rewarded video while the switch is on. On an earned reward `callback` (when given) runs with
    // the reward and "MSG_REWARD" [reward] is sent; an unfilled or early-closed video calls nothing.
    static void ShowRv(const Reward& reward, RewardCallback callback);
    // The routing alone, without the switch.
    static void ShowRv1(const Reward& reward, RewardCallback callback);
    // An interstitial when ads are not removed, the switch is on and the pacing allows; `callback`
    // (when given) runs exactly once: at once with false when a gate refuses, else by the network
    // that serves (true after the ad closed, false when none showed).
    static void ShowInter(InterLocation location, InterCallback callback);
    // The routing alone, without the gates.
    static void ShowInter1(InterLocation location, InterCallback callback);
    // The interstitial pacing: from the extra placements' level when those are on, else the remote
    // configuration's `adsconfig`.
    static bool IsShowInterAd();
    // True while ads are not removed (the preference "NoAdsBought", read once: 1 on, 2 removed).
    static bool IsPlayOpenAds();
    static void SetIsPlayOpenAds(bool on);
    // The preference "IsCloseAdLog"; nothing reads it.
    static bool IsCloseAdLog();
    static void SetIsCloseAdLog(bool closed);

    // The medium rectangle while the switch is on (it is drawn only once loaded), always from MAX;
    // CloseMREC hides it.
    static void ShowMREC(MrecLocation location);
    static void CloseMREC();
    // The bottom banner when ads are not removed, the switch is on and the remote `isBannerShow` is.
    static void ShowBanner();
    static void HideBanner();
    static void DestroyBanner();
    // The adaptive banner's height, for the in-level layout.
    static float BannerHeight();

    // Whether `network` ("Max", "AdMob", "IronSource") serves `adType`.
    static bool IsAdTypeOpen(std::string_view adType, std::string_view network);
    // Whether the network is in the start set.
    static bool IsAdPlatformOpen(AdStrategyPlatform platform);
    // "ad_init_success" once every started network has begun loading; the wrappers call it then.
    static void TryReportInitComplete();

    // The ad log line: "广告-" network "-" type "-" location, then "Msg==>" msg, in cyan.
    static void AdLog(const std::string& network, const std::string& adType, const std::string& location,
                      const std::string& msg);
    // A magenta debug line of the values.
    static void Log(const std::vector<std::any>& args);
};
