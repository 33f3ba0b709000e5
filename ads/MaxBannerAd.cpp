/*
 * Creates MAX's bottom banner after an Amazon pre-bid and keeps it loaded. InitializeBannerAds
 * registers the handlers and starts the pre-bid, whose callback runs Create; from there the loaded
 * and failed events schedule further loads. The unit id is settled on first use and then shared by
 * the calls, since MAX finds the view by it. _isWaitShow carries a show request made before the
 * SDK is up over to the next loaded event.
 */
#include "ads/MaxBannerAd.h"

#include "ads/AdManager.h"
#include "ads/MaxManager.h"
#include "ads/MaxPools.h"
#include "data/analytics/DotSend.h"
#include "data/backend/Config.h"
#include "data/player/DataManager.h"
#include "framework/core/TimeUtils.h"
#include "platform/loop/Engine.h"
#include "platform/scene/BindTo.h"

namespace {

using Format = platform::MaxSdk::Format;

constexpr const char* kNetwork = "Max";
constexpr const char* kType = "banner";

void Log(const std::string& message) {
    AdManager::AdLog(kNetwork, kType, "", message);
}

std::string Flag(bool value) {
    return value ? "True" : "False";
}

platform::MaxSdk& Sdk() {
    return platform::MaxSdk::Current();
}

int32_t Now() {
    return static_cast<int32_t>(TimeUtils::GetNowUnixTime());
}

}  // namespace

// The server's id goes before the channel's and is reported as a replacement. The first answer is
// kept, so an id that reaches MaxNetIds after the first call is not used; a new id in mid-run
// would miss the view already created.
const std::string& MaxBannerAd::bannerAdUnitId() {
    if (!_BannerAdUnitId.empty()) return _BannerAdUnitId;
    if (MaxManager::MaxNetIds && !MaxManager::MaxNetIds->bannerId.empty()) {
        _BannerAdUnitId = MaxManager::MaxNetIds->bannerId;
        DotSend::AdReplaceID(kType, kNetwork, _BannerAdUnitId + ";");
    } else {
        _BannerAdUnitId = Config::BannerKey();
    }
    return _BannerAdUnitId;
}

void MaxBannerAd::InitializeBannerAds() {
    if (initialized_) return;
    initialized_ = true;
    Log("InitializeBannerAds");
    // Handlers go in first, because the pre-bid leads to a load whose answer they must hear.
    AddEvent();
    APSAdRequest();
}

void MaxBannerAd::AddEvent() {
    using MaxPools::On;
    platform::MaxSdk::Listener listener;
    listener.loaded = On(*this, &MaxBannerAd::OnBannerAdLoadedEvent);
    listener.loadFailed = On(*this, &MaxBannerAd::OnBannerAdLoadFailedEvent);
    listener.clicked = On(*this, &MaxBannerAd::OnBannerAdClickedEvent);
    listener.revenuePaid = On(*this, &MaxBannerAd::OnBannerAdRevenuePaidEvent);
    listener.expanded = On(*this, &MaxBannerAd::OnBannerAdExpandedEvent);
    listener.collapsed = On(*this, &MaxBannerAd::OnBannerAdCollapsedEvent);
    Sdk().SetListener(Format::Banner, std::move(listener));
}

void MaxBannerAd::APSAdRequest() {
    const MaxPools::BannerPreBid bid = MaxPools::BannerPreBidFor(Sdk().IsTablet());
    const std::string unit = bannerAdUnitId();
    Log("APSAdRequest AdUnitId==>" + unit + " AmazonID " + bid.slot);
    MaxPools::PreBid(Format::Banner, unit, bid.width, bid.height, bid.slot,
                     platform::BindTo<>(*this, [this] { Create(); }));
}

void MaxBannerAd::Create() {
    const std::string unit = bannerAdUnitId();
    DotSend::AdRequest("CreateBanner", kType, unit, kNetwork);
    // MAX loads a banner as soon as it is created.
    Sdk().CreateView(Format::Banner, unit, platform::MaxSdk::ViewPosition::BottomCenter, kPlacement,
                     {{"adaptive_banner", "false"}});
    // Needs the view, so it comes after CreateView.
    Sdk().SetBackgroundColor(Format::Banner, unit, {0, 0, 0, 1});
    LoadStartTime = Now();
    Log("IsInitialized==>" + Flag(Sdk().IsInitialized()));
}

void MaxBannerAd::ShowBanner() {
    const bool up = Sdk().IsInitialized();
    if (up) {
        _isWaitShow = false;
        Sdk().ShowView(Format::Banner, bannerAdUnitId());
    } else {
        // Remembered for OnBannerAdLoadedEvent, which calls ShowBanner again.
        _isWaitShow = true;
    }
    Log("adUnitId==>" + bannerAdUnitId() + " IsInitialized==>" + Flag(up));
}

void MaxBannerAd::HideBanner() {
    // Withdraws a waiting show, or the next loaded event would bring the banner up after it was
    // hidden.
    _isWaitShow = false;
    Sdk().HideView(Format::Banner, bannerAdUnitId());
}

void MaxBannerAd::DestroyBanner() {
    _isWaitShow = false;
    Sdk().DestroyView(Format::Banner, bannerAdUnitId());
}

// Replaces MAX's own refresh with a timer when the configured time is above 0; otherwise MAX's
// refresh is left as it is. Each timer fires once, and the loaded event of its load calls this
// again: with 30, a banner loaded at second 100 is followed by a load at 130. The setting is read
// anew each round.
void MaxBannerAd::ManualRefresh() {
    const int seconds = DataManager::CommConfig().isRefreshBannerTime;
    Log("isRefreshBannerTime==>" + std::to_string(seconds));
    if (seconds <= 0) return;
    Sdk().StopAutoRefresh(Format::Banner, bannerAdUnitId());
    platform::Engine::Current().timers().After(seconds, *this, [this] {
        const std::string unit = bannerAdUnitId();
        Sdk().Load(Format::Banner, unit);
        DotSend::AdRequest("ManualRefresh", kType, unit, kNetwork);
        Log("Refresh");
    });
}

void MaxBannerAd::OnBannerAdLoadedEvent(const std::string& adUnitId, const AdInfo& adInfo) {
    Log("ad_fill adUnitId==>" + adUnitId + " adInfo==>" + adInfo.networkName);
    DotSend::AdLoaded("", kType, adUnitId, kNetwork, LoadStartTime, adInfo.networkName, adInfo.revenue,
                      adInfo.creativeIdentifier, adInfo.networkPlacement, "");
    CurrentHeightRevenue = adInfo.revenue;
    ManualRefresh();
    if (_isWaitShow) ShowBanner();
}

void MaxBannerAd::OnBannerAdLoadFailedEvent(const std::string& adUnitId, int errorCode) {
    // The lambda copies adUnitId, since the event's reference may be gone when the timer fires.
    // LoadStartTime changes inside the timer, so the report below still carries the failed load's
    // start.
    platform::Engine::Current().timers().After(kRetrySeconds, *this, [this, adUnitId] {
        LoadStartTime = Now();
        Sdk().Load(Format::Banner, adUnitId);
        DotSend::AdRequest("LoadFailed", kType, adUnitId, kNetwork);
        Log("ReLoadBanner");
    });
    DotSend::AdLoadFailed("", kType, errorCode, adUnitId, kNetwork, LoadStartTime);
    Log("<ad_fill_fail> adUnitId==>" + adUnitId + "  errorInfo==>" + std::to_string(errorCode));
}

void MaxBannerAd::OnBannerAdClickedEvent(const std::string& adUnitId, const AdInfo& adInfo) {
    DotSend::AdClick("", kType, adUnitId, kNetwork, adInfo.creativeIdentifier);
}

void MaxBannerAd::OnBannerAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& adInfo) {
    MaxPools::SendRevenue(adUnitId, adInfo, MaxAdFormat::BANNER);
}

void MaxBannerAd::OnBannerAdExpandedEvent(const std::string& adUnitId, const AdInfo&) {
    Log("OnBannerAdExpandedEvent adUnitId==>" + adUnitId);
}

void MaxBannerAd::OnBannerAdCollapsedEvent(const std::string& adUnitId, const AdInfo&) {
    Log("OnBannerAdCollapsedEvent adUnitId==>" + adUnitId);
}
