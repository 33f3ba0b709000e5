#pragma once

#include <cstdint>
#include <string>

#include "framework/core/Singleton.h"
#include "platform/scene/Ref.h"
#include "platform/sdk/MaxSdk.h"

// MAX's bottom banner: one unit, pre-bid once and created once per run, then reloaded by the SDK's
// own refresh or, when the remote `isRefreshBannerTime` is above 0, that many seconds after each load;
// a failed load retries 5 s later, forever. Main thread only.
class MaxBannerAd : public Singleton<MaxBannerAd>, public platform::Living {
  public:
    using AdInfo = platform::MaxSdk::AdInfo;

    static constexpr double kRetrySeconds = 5;
    static constexpr const char* kPlacement = "MaxAPSBanner";

    std::string _BannerAdUnitId;      // empty until first resolved, then fixed for the run
    double CurrentHeightRevenue = 0;  // revenue of the last loaded banner, US dollars; never cleared
    bool _isWaitShow = false;         // a show asked before the SDK was up waits for the next load
    int32_t LoadStartTime = 0;        // Unix seconds of the creation and of each retry

    // The server's banner id when one has come (reported as a replacement), else the channel's; fixed
    // by the first use that finds one.
    const std::string& bannerAdUnitId();

    // Once per run: the events, then the pre-bid that creates the banner.
    void InitializeBannerAds();
    void AddEvent();
    void APSAdRequest();
    void Create();
    void ShowBanner();
    void HideBanner();
    // The view goes for the rest of the run.
    void DestroyBanner();
    void ManualRefresh();

    void OnBannerAdLoadedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnBannerAdLoadFailedEvent(const std::string& adUnitId, int errorCode);
    void OnBannerAdClickedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnBannerAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnBannerAdExpandedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnBannerAdCollapsedEvent(const std::string& adUnitId, const AdInfo& adInfo);

  private:
    bool initialized_ = false;
};
