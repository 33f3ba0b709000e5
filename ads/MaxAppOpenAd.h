#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "framework/core/Singleton.h"
#include "platform/scene/Ref.h"
#include "platform/sdk/MaxSdk.h"
#include "screens/AdServices.h"

// MAX's app-open ad, shown at a cold start and on a return from the background. Its events are heard
// from its creation, so the caller's callback of every show request is called exactly once: at once
// without a ready ad, else when the ad closes or fails to display. At most five loads are asked
// between two shows. Main thread only.
class MaxAppOpenAd : public Singleton<MaxAppOpenAd>, public platform::Living {
  public:
    using AdInfo = platform::MaxSdk::AdInfo;
    using Callback = std::function<void()>;

    static constexpr int kMaxLoads = 5;

    MaxAppOpenAd();

    std::string AppOpenAdUnitId;  // the channel's, fixed at creation
    int retryAttempt = 0;         // loads asked since the last show
    int FailErrorCode = 0;
    OpenLocation _openLocation = OpenLocation::Open;
    OpenLocation _loadLocation = OpenLocation::Open;  // "resume" from the first close on
    // Set while an app-open ad is shown; the shell's resume handler clears it (the ad's own screen
    // pauses the app, so its close is such a return).
    bool isShowIng = false;
    Callback _closeAction;
    int32_t LoadStartTime = 0;

    // Once per run: the first load.
    void InitAppOpenAds();
    // Shows a ready ad, or calls back at once and loads one. A request while another waits for its ad
    // to close answers the earlier callback first.
    void ShowAdIfReady(OpenLocation location, Callback callback);
    void LoadAd();

    void OnAdLoadedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnAdLoadFailedEvent(const std::string& adUnitId, int errorCode);
    void OnAdDisplayedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnAdDisplayFailedEvent(const std::string& adUnitId, int errorCode);
    void OnAdClickedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnAdHiddenEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnOpenAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& adInfo);

  private:
    void Listen();
    // Calls the waiting callback, when there is one, and drops it.
    void CallBack();

    bool initialized_ = false;
};
