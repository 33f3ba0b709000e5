#pragma once

#include <cstdint>
#include <string>

#include "framework/core/Singleton.h"
#include "platform/scene/Ref.h"
#include "platform/sdk/MaxSdk.h"
#include "screens/AdServices.h"

// MAX's medium rectangle: one view in the middle of the screen, created once when the SDK has started,
// shown by the win, lose and exit dialogs. A failed load retries after 2, 4, ... up to 64 s. Main
// thread only.
class MaxMRECsAd : public Singleton<MaxMRECsAd>, public platform::Living {
  public:
    using AdInfo = platform::MaxSdk::AdInfo;

    std::string ad_location;   // reported with events: "mrecInit", then the last show's location
    bool IsReady = false;      // a medium rectangle has loaded; never cleared
    int mrecRetryAttempt = 0;  // load failures in a row
    int32_t LoadStartTime = 0;

    // The server's medium-rectangle id when one has come, else the channel's; read at every use.
    static std::string mrecAdUnitId();

    // Creates the view (once per run) and listens to its events.
    void InitializeMRecAds();
    // Shows the view while the global ad switch is on, loaded or not.
    void ShowMREC(MrecLocation location);
    void CloseMREC();

    void OnMRecAdLoadedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnMRecAdLoadFailedEvent(const std::string& adUnitId, int errorCode);
    void OnMRecAdClickedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnMRecAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnMRecAdExpandedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnMRecAdCollapsedEvent(const std::string& adUnitId, const AdInfo& adInfo);

  private:
    bool created_ = false;
};
