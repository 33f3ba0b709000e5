/*
 * Loads and shows MAX's app-open ad for one unit id and reports the steps. The constructor
 * registers the handlers, InitAppOpenAds asks for the first load, and later loads follow a failed
 * load, a failed display, a close or a show request that found no ad. These loads go through
 * LoadAd, which counts them in retryAttempt until a ready ad is shown. The caller's callback waits
 * in _closeAction until CallBack takes it out and calls it.
 */
#include "ads/MaxAppOpenAd.h"

#include <utility>

#include "ads/AdManager.h"
#include "ads/MaxPools.h"
#include "data/analytics/DotManager.h"
#include "data/analytics/DotSend.h"
#include "data/backend/Config.h"
#include "framework/core/TimeUtils.h"

namespace {

using Format = platform::MaxSdk::Format;

constexpr const char* kNetwork = "Max";
constexpr const char* kType = "open";

void Log(const std::string& message) {
    AdManager::AdLog(kNetwork, kType, "", message);
}

platform::MaxSdk& Sdk() {
    return platform::MaxSdk::Current();
}

std::string Name(OpenLocation location) {
    return std::string(ToString(location));
}

}  // namespace

MaxAppOpenAd::MaxAppOpenAd() : AppOpenAdUnitId(Config::Open()) {
    // Heard from the start: a show before InitAppOpenAds must still call back.
    Listen();
}

void MaxAppOpenAd::Listen() {
    using MaxPools::On;
    platform::MaxSdk::Listener listener;
    listener.loaded = On(*this, &MaxAppOpenAd::OnAdLoadedEvent);
    listener.loadFailed = On(*this, &MaxAppOpenAd::OnAdLoadFailedEvent);
    listener.displayed = On(*this, &MaxAppOpenAd::OnAdDisplayedEvent);
    listener.displayFailed = On(*this, &MaxAppOpenAd::OnAdDisplayFailedEvent);
    listener.clicked = On(*this, &MaxAppOpenAd::OnAdClickedEvent);
    listener.hidden = On(*this, &MaxAppOpenAd::OnAdHiddenEvent);
    listener.revenuePaid = On(*this, &MaxAppOpenAd::OnOpenAdRevenuePaidEvent);
    Sdk().SetListener(Format::AppOpen, std::move(listener));
}

void MaxAppOpenAd::InitAppOpenAds() {
    if (initialized_) return;
    initialized_ = true;
    Log("InitAppOpenAds");
    _loadLocation = OpenLocation::Open;
    LoadAd();
}

void MaxAppOpenAd::LoadAd() {
    Log("LoadAd retryAttempt==>" + std::to_string(retryAttempt));
    // Counts first, then checks: calls one to five take retryAttempt from 0 to 5 and load, the
    // sixth makes it 6 and is refused. The count goes on rising until ShowAdIfReady finds an ad
    // and sets it to 0.
    if (++retryAttempt > kMaxLoads) return;
    LoadStartTime = static_cast<int32_t>(TimeUtils::GetNowUnixTime());
    DotSend::AdRequest(Name(_loadLocation), kType, AppOpenAdUnitId, kNetwork);
    Sdk().Load(Format::AppOpen, AppOpenAdUnitId);
}

void MaxAppOpenAd::ShowAdIfReady(OpenLocation location, Callback callback) {
    Log("ShowAdIfReady location==>" + Name(location));
    // The request it replaces is answered, so every caller continues once.
    CallBack();
    _openLocation = location;
    _closeAction = std::move(callback);
    if (Sdk().IsReady(Format::AppOpen, AppOpenAdUnitId)) {
        // Reset before the show, so the load asked at the close or display failure counts as the
        // first of five.
        retryAttempt = 0;
        isShowIng = true;
        DotManager::Instance().UserAdd("latest_total_open", 1);
        DotSend::AdShow(Name(location), kType, AppOpenAdUnitId, kNetwork);
        Sdk().Show(Format::AppOpen, AppOpenAdUnitId);
        Log("AppOpenAdUnitId==>" + AppOpenAdUnitId);
        return;
    }
    DotSend::AdNotFilled(Name(location), kType, -1, kNetwork, 0, "MaxAppOpenAd");
    // The caller goes on before the load is asked; the new ad is for a later request.
    CallBack();
    LoadAd();
    Log("ButNone AppOpenAdUnitId==>" + AppOpenAdUnitId);
}

void MaxAppOpenAd::CallBack() {
    // The member is emptied before the call, so a callback that requests another show keeps the
    // one it sets.
    if (Callback action = std::exchange(_closeAction, nullptr)) action();
}

void MaxAppOpenAd::OnAdLoadedEvent(const std::string& adUnitId, const AdInfo& adInfo) {
    DotSend::AdLoaded(Name(_loadLocation), kType, adUnitId, kNetwork, LoadStartTime, adInfo.networkName,
                      adInfo.revenue, adInfo.creativeIdentifier, adInfo.networkPlacement, "");
    Log("OnAdLoadedEvent adUnitId==>" + adUnitId);
}

void MaxAppOpenAd::OnAdLoadFailedEvent(const std::string& adUnitId, int errorCode) {
    FailErrorCode = errorCode;
    DotSend::AdLoadFailed(Name(_loadLocation), kType, errorCode, adUnitId, kNetwork, LoadStartTime);
    Log("<ad_fill_fail> adUnitId==>" + adUnitId + " errorInfo==>" + std::to_string(errorCode));
    // Comes last because LoadAd overwrites LoadStartTime, which the report above needs from the
    // failed load. There is no wait between tries; the limit in LoadAd ends a row of failures.
    LoadAd();
}

void MaxAppOpenAd::OnAdDisplayedEvent(const std::string& adUnitId, const AdInfo& adInfo) {
    DotSend::AdDisPlayed(Name(_openLocation), kType, adUnitId, kNetwork, adInfo.creativeIdentifier);
}

void MaxAppOpenAd::OnAdDisplayFailedEvent(const std::string& adUnitId, int errorCode) {
    LoadAd();
    CallBack();
    DotSend::AdDisplayFailed(Name(_openLocation), kType, errorCode, adUnitId, kNetwork);
}

void MaxAppOpenAd::OnAdClickedEvent(const std::string& adUnitId, const AdInfo& adInfo) {
    DotSend::AdClick(Name(_openLocation), kType, adUnitId, kNetwork, adInfo.creativeIdentifier);
}

void MaxAppOpenAd::OnAdHiddenEvent(const std::string&, const AdInfo&) {
    CallBack();
    // Set before LoadAd, which reports this location with the request.
    _loadLocation = OpenLocation::resume;
    LoadAd();
}

void MaxAppOpenAd::OnOpenAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& adInfo) {
    MaxPools::SendRevenue(adUnitId, adInfo, MaxAdFormat::OPENAPP);
}
