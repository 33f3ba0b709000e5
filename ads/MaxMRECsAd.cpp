/*
 * Runs the medium rectangle as a single MAX view that is created hidden from the dialogs' logic
 * and then only shown or hidden. InitializeMRecAds sets the listener and creates the view, which
 * starts the first load; ShowMREC and CloseMREC change its visibility. The load handlers report
 * each result, and a failure plans the next load on the engine's timers. ad_location and
 * LoadStartTime link these steps, as the handlers report whatever was last stored there.
 */
#include "ads/MaxMRECsAd.h"

#include "ads/AdManager.h"
#include "ads/MaxManager.h"
#include "ads/MaxPools.h"
#include "ads/UnitPool.h"
#include "data/analytics/DotSend.h"
#include "data/backend/Config.h"
#include "framework/core/TimeUtils.h"
#include "platform/loop/Engine.h"

namespace {

using Format = platform::MaxSdk::Format;

constexpr const char* kNetwork = "Max";
constexpr const char* kType = "mrec";
constexpr const char* kInitLocation = "mrecInit";

void Log(const std::string& message) {
    AdManager::AdLog(kNetwork, kType, "", message);
}

platform::MaxSdk& Sdk() {
    return platform::MaxSdk::Current();
}

int32_t Now() {
    return static_cast<int32_t>(TimeUtils::GetNowUnixTime());
}

}  // namespace

std::string MaxMRECsAd::mrecAdUnitId() {
    // A server reply that leaves this id empty does not replace the channel's id.
    if (MaxManager::MaxNetIds && !MaxManager::MaxNetIds->mrecId.empty()) return MaxManager::MaxNetIds->mrecId;
    return Config::Mrec();
}

void MaxMRECsAd::InitializeMRecAds() {
    // Every SDK start calls this, so the flag keeps a second start from creating another view.
    if (created_) return;
    created_ = true;
    Log("InitializeMRecAds");
    const std::string unit = mrecAdUnitId();
    using MaxPools::On;
    platform::MaxSdk::Listener listener;
    listener.loaded = On(*this, &MaxMRECsAd::OnMRecAdLoadedEvent);
    listener.loadFailed = On(*this, &MaxMRECsAd::OnMRecAdLoadFailedEvent);
    listener.clicked = On(*this, &MaxMRECsAd::OnMRecAdClickedEvent);
    listener.revenuePaid = On(*this, &MaxMRECsAd::OnMRecAdRevenuePaidEvent);
    listener.expanded = On(*this, &MaxMRECsAd::OnMRecAdExpandedEvent);
    listener.collapsed = On(*this, &MaxMRECsAd::OnMRecAdCollapsedEvent);
    // Set before the view exists, because creating it starts a load whose result these handlers
    // must receive.
    Sdk().SetListener(Format::Mrec, std::move(listener));
    // The location and the start time are stored before the load begins, since both load handlers
    // read them.
    ad_location = kInitLocation;
    LoadStartTime = Now();
    // MAX loads the view as soon as it is created.
    Sdk().CreateView(Format::Mrec, unit, platform::MaxSdk::ViewPosition::Centered);
    DotSend::AdRequest(kInitLocation, kType, unit, kNetwork);
}

void MaxMRECsAd::ShowMREC(MrecLocation location) {
    const std::string unit = mrecAdUnitId();
    Log("IsInitialized==>" + std::string(Sdk().IsInitialized() ? "True" : "False") + " location==>" +
        std::string(ToString(location)) + " mrecAdUnitId==>" + unit);
    // With the switch off the call is only logged: the view stays as it is, no show is reported
    // and ad_location keeps its earlier value.
    if (!AdManager::IsShowAdSet) return;
    // Later load events are reported under this location too, until the next show changes it.
    ad_location = std::string(ToString(location));
    Sdk().ShowView(Format::Mrec, unit);
    DotSend::AdShow(ad_location, kType, unit, kNetwork);
}

void MaxMRECsAd::CloseMREC() {
    Sdk().HideView(Format::Mrec, mrecAdUnitId());
    Log("CloseMREC");
}

void MaxMRECsAd::OnMRecAdLoadedEvent(const std::string& adUnitId, const AdInfo& adInfo) {
    IsReady = true;
    // Ends the row of failures, so the next one starts again from the shortest delay.
    mrecRetryAttempt = 0;
    DotSend::AdLoaded(ad_location, kType, adUnitId, kNetwork, LoadStartTime, adInfo.networkName,
                      adInfo.revenue, adInfo.creativeIdentifier, adInfo.networkPlacement, "");
    Log("adInfo==>" + adInfo.networkName + " adUnitId==>" + adUnitId);
}

void MaxMRECsAd::OnMRecAdLoadFailedEvent(const std::string& adUnitId, int errorCode) {
    // The delay is taken from the failures before this one, then the count goes up: the first
    // failure passes 0 and waits 2 s, the third passes 2 and waits 8 s.
    const double delay = UnitPoolRules::MaxBackOff(mrecRetryAttempt);
    ++mrecRetryAttempt;
    platform::Engine::Current().timers().After(delay, *this, [this] {
        // Set when the retry really starts, so the waiting time is not part of the load time. The
        // failure report below still uses the start of the load that failed.
        LoadStartTime = Now();
        Sdk().Load(Format::Mrec, mrecAdUnitId());
        Log("ReLoadMRec");
    });
    DotSend::AdLoadFailed(ad_location, kType, errorCode, adUnitId, kNetwork, LoadStartTime);
    Log("adUnitId==>" + adUnitId + " error==>" + std::to_string(errorCode) + " ");
}

void MaxMRECsAd::OnMRecAdClickedEvent(const std::string& adUnitId, const AdInfo&) {
    Log("OnMRecAdClickedEvent adUnitId==>" + adUnitId);
}

void MaxMRECsAd::OnMRecAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& adInfo) {
    // MREC has no counter of its own in MaxConfig, so this revenue counts under ad_revenue alone,
    // and it is reported per impression, not in fives.
    MaxPools::SendRevenue(adUnitId, adInfo, MaxAdFormat::MREC);
}

void MaxMRECsAd::OnMRecAdExpandedEvent(const std::string& adUnitId, const AdInfo&) {
    Log("OnMRecAdExpandedEvent adUnitId==>" + adUnitId);
}

void MaxMRECsAd::OnMRecAdCollapsedEvent(const std::string& adUnitId, const AdInfo&) {
    Log("OnMRecAdCollapsedEvent adUnitId==>" + adUnitId);
}
