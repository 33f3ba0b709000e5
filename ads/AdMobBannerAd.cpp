/*
 * Keeps a pool of AdMob banner units, loads them hidden and shows the ready one with the highest
 * revenue. LoadBannerAd registers the SDK listener, swaps in server ids when there are any and
 * loads each unit; SDK events are then matched to units by ad unit id. A failed unit drops its
 * view and retries on a timer with growing delays. ShowBannerAd and the load handler share
 * isWaitShow_, which records that a banner was wanted while none was ready.
 */
#include "ads/AdMobBannerAd.h"

#include <algorithm>
#include <utility>

#include "ads/AdManager.h"
#include "ads/AdmobAdMgr.h"
#include "ads/AdmobPools.h"
#include "ads/MaxConfig.h"
#include "data/analytics/DotSend.h"
#include "data/backend/Config.h"
#include "framework/core/TimeUtils.h"
#include "platform/loop/Engine.h"
#include "platform/sdk/AdmobSdk.h"

namespace {

using platform::AdmobSdk;

constexpr const char* kType = "banner";
constexpr const char* kNetwork = "AdMob";
constexpr int kAmazonWidth = 320;
constexpr int kAmazonHeight = 50;

void Log(const std::string& step, const std::string& message) {
    AdManager::AdLog(kNetwork, kType, step, message);
}

}  // namespace

void AdMobBannerSingle::LoadAd(const std::string& location, bool hideOnLoad) {
    Revenue = 0;
    _isLoadSuccess = false;
    // The SDK addresses a banner by its unit id, so the old view is destroyed before another is
    // created under the same id.
    DropView();
    LoadStartTime = static_cast<int>(TimeUtils::GetNowUnixTime());
    // Kept for OnBannerAdLoaded, because the view can be hidden only once the load has finished.
    _loadCompleteIsHide = hideOnLoad;
    const std::string& slot = Config::Current().admobAmazonBannerid;
    DotSend::AdRequest(location, kType, _adUnitId, kNetwork);
    Log("LoadAd", "adUnitId==>" + _adUnitId + " amazon==>" + slot + " location==>" + location);
    AdmobSdk& sdk = AdmobSdk::Current();
    sdk.CreateBanner(_adUnitId);
    hasView_ = true;
    sdk.LoadBanner(_adUnitId, AdmobPools::GetAdRequest(slot, kAmazonWidth, kAmazonHeight));
}

void AdMobBannerSingle::OnBannerAdLoaded(const platform::AdMobResponseInfo& response) {
    _retryAttemptCount = 0;
    _isLoadSuccess = true;
    AdUnitInfo info = AdmobPools::Describe(response);
    AdmobPools::SetRevenue(info, _adUnitId, MaxAdFormat::BANNER);
    Revenue = info.revenue;
    DotSend::AdLoaded(_adLocation, kType, _adUnitId, kNetwork, LoadStartTime, info.networkName, Revenue,
                      response.ResponseId, info.networkPlacement, info.groupName);
    Log("OnBannerAdLoaded", "adUnitId==>" + _adUnitId + " Revenue==>" + std::to_string(Revenue));
    // If an earlier ShowBannerAd found nothing ready, the view is not hidden here. Otherwise the
    // flag is cleared with the first hide, so a later loaded event for the same view does not hide
    // a banner that is on screen.
    if (_loadCompleteIsHide && !pool_.isWaitShow_) {
        _loadCompleteIsHide = false;
        AdmobSdk::Current().HideBanner(_adUnitId);
    }
}

void AdMobBannerSingle::OnBannerAdFailedToLoad(int code) {
    // The new load waits for a timer, so LoadStartTime still belongs to the failed load when the
    // event below is sent.
    ReLoadAd();
    Log("OnBannerAdFailedToLoad", "adUnitId==>" + _adUnitId + " code==>" + std::to_string(code));
    DotSend::AdLoadFailed("load_fail", kType, code, _adUnitId, kNetwork, LoadStartTime);
}

void AdMobBannerSingle::OnPaid(const platform::AdMobResponseInfo& response,
                               const platform::AdMobAdValue& value) {
    MaxConfig::sendIlrd(_adUnitId, response, value, MaxAdFormat::BANNER);
    Log("OnAdPaid", "value==>" + std::to_string(value.Value) + " adUnitId==>" + _adUnitId);
}

void AdMobBannerSingle::ReLoadAd() {
    Revenue = 0;
    _isLoadSuccess = false;
    DropView();
    ++_retryAttemptCount;
    // The count returns to 0 only in OnBannerAdLoaded. Past the limit the unit stays without a
    // view until LoadBannerAd loads it again.
    if (_retryAttemptCount > kMaxRetries) {
        Log("ReLoadAd",
            "adUnitId==>" + _adUnitId + " stopped after " + std::to_string(kMaxRetries) + " retries");
        return;
    }
    // The wait grows by one step per failure: one kRetryStepSeconds before the first retry, three
    // before the third.
    platform::Engine::Current().timers().After(_retryAttemptCount * kRetryStepSeconds, *this, [this] {
        Log("ReLoadAd", "adUnitId==>" + _adUnitId + " attempt==>" + std::to_string(_retryAttemptCount));
        // LoadAd does not store the location it is given, so repeated retries do not pile up the
        // "_AdReLoad" suffix.
        LoadAd(_adLocation + "_AdReLoad", true);
    });
}

void AdMobBannerSingle::ShowAd(const std::string& location) {
    _adLocation = location;
    // Marks the finished load as used; the next loaded event sets it again. Revenue keeps its
    // value.
    _isLoadSuccess = false;
    AdmobSdk::Current().ShowBanner(_adUnitId);
    DotSend::AdNeedShow(location, kType, kNetwork, 0);
    Log("ShowAd", "adUnitId==>" + _adUnitId + " Revenue==>" + std::to_string(Revenue));
}

void AdMobBannerSingle::HideBannerAd() {
    if (!hasView_) return;
    AdmobSdk::Current().HideBanner(_adUnitId);
    Log("HideBannerAd", "adUnitId==>" + _adUnitId);
}

void AdMobBannerSingle::ReSetAd() {
    Revenue = 0;
    _isLoadSuccess = false;
    DropView();
}

void AdMobBannerSingle::DropView() {
    if (!hasView_) return;
    // The flag is cleared before the SDK call, so a nested call would return at the check above.
    hasView_ = false;
    AdmobSdk::Current().DestroyBanner(_adUnitId);
}

AdMobBannerAd::AdMobBannerAd() {
    // The pool starts with the one configured id, which serves until LoadBannerAd receives ids
    // from the server.
    _BannerAds.push_back(std::make_unique<AdMobBannerSingle>(*this, Config::AdmobBanner()));
}

void AdMobBannerAd::ListenToAdEvents() {
    if (listening_) return;
    listening_ = true;
    // Each view's event reaches every unit of its id while the pool lives.
    const auto each = [life = Life(), this](auto event) {
        return [life, this, event](const std::string& id, auto... detail) {
            if (!life->alive) return;
            for (const auto& unit : _BannerAds) {
                if (unit->_adUnitId == id) event(*unit, detail...);
            }
        };
    };
    AdmobSdk::Listener listener;
    listener.loaded =
        each([](AdMobBannerSingle& u, const platform::AdMobResponseInfo& r) { u.OnBannerAdLoaded(r); });
    listener.loadFailed = each([](AdMobBannerSingle& u, int code) { u.OnBannerAdFailedToLoad(code); });
    listener.paid = each([](AdMobBannerSingle& u, const platform::AdMobResponseInfo& r,
                            const platform::AdMobAdValue& v) { u.OnPaid(r, v); });
    listener.impression = [](const std::string& id) { Log("OnAdImpressionRecorded", "adUnitId==>" + id); };
    listener.clicked = [](const std::string& id) { DotSend::AdClick("", kType, id, kNetwork, ""); };
    listener.opened = [](const std::string& id) { DotSend::AdDisPlayed("", kType, id, kNetwork, ""); };
    listener.closed = [](const std::string& id) { Log("OnAdFullScreenContentClosed", "adUnitId==>" + id); };
    AdmobSdk::Current().SetListener(AdmobSdk::Format::Banner, std::move(listener));
}

void AdMobBannerAd::LoadBannerAd(const std::string& location) {
    AdMobBannerAd& pool = Instance();
    pool.ListenToAdEvents();
    const std::vector<std::string> serverIds =
        AdmobPools::ServerIds(kType, AdmobAdMgr::AdmobNetIds ? &AdmobAdMgr::AdmobNetIds->bannerIds : nullptr);
    // An empty server list keeps the present units. Otherwise their views are destroyed before the
    // units are discarded, since the SDK holds those views by id.
    if (!serverIds.empty()) {
        for (const auto& unit : pool._BannerAds) unit->ReSetAd();
        pool._BannerAds.clear();
        for (const std::string& id : serverIds)
            pool._BannerAds.push_back(std::make_unique<AdMobBannerSingle>(pool, id));
    }
    pool._CurAdUnitIdStr.clear();
    // Each id is followed by a semicolon, so ids a and b give "a;b;".
    for (const auto& unit : pool._BannerAds) pool._CurAdUnitIdStr += unit->_adUnitId + ";";
    if (!serverIds.empty()) DotSend::AdReplaceID(kType, kNetwork, pool._CurAdUnitIdStr);
    for (const auto& unit : pool._BannerAds) unit->LoadAd(location, true);
}

AdMobBannerSingle* AdMobBannerAd::Chosen() const {
    AdMobBannerSingle* chosen = nullptr;
    for (const auto& unit : _BannerAds) {
        if (!unit->IsAdReady()) continue;
        Log("ShowBannerAd", "Revenue==>" + std::to_string(unit->Revenue) + "  AdUnitId==>" + unit->_adUnitId);
        // The strict comparison keeps the earlier unit on a tie: revenues 0.02, 0.05 and 0.05
        // choose the second. The pool owns the result, which becomes invalid when LoadBannerAd
        // replaces the units.
        if (!chosen || unit->Revenue > chosen->Revenue) chosen = unit.get();
    }
    return chosen;
}

void AdMobBannerAd::ShowBannerAd(const std::string& location) {
    AdMobBannerAd& pool = Instance();
    pool._adLocation = location;
    AdMobBannerSingle* chosen = pool.Chosen();
    if (!chosen) {
        pool.isWaitShow_ = true;
        Log("ShowBannerAd", "AdNoneAvailable");
        return;
    }
    pool.isWaitShow_ = false;
    chosen->ShowAd(location);
}

void AdMobBannerAd::HideBannerAd() {
    AdMobBannerAd& pool = Instance();
    // Withdraws a waiting request too, so a banner still loading is hidden when it arrives.
    pool.isWaitShow_ = false;
    for (const auto& unit : pool._BannerAds) unit->HideBannerAd();
}

double AdMobBannerAd::HighestRevenue() {
    // With no unit ready the result is 0, which in the AdMob and MAX comparison can at best tie,
    // and a tie goes to MAX.
    double best = 0;
    for (const auto& unit : Instance()._BannerAds) {
        if (unit->IsAdReady()) best = std::max(best, unit->Revenue);
    }
    return best;
}
