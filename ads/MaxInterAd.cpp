/*
 * Connects MAX's interstitial events to the unit pool inherited from MaxPoolAd.
 * InitializeInterstitialAds registers the handlers and starts the pool, ShowInterstitial asks it
 * for an ad, and the handlers pass each SDK event on with the ad info in the pool's own form.
 * Revenue is the exception: it goes to the shared sender and leaves the pool alone.
 */
#include "ads/MaxInterAd.h"

#include <utility>

#include "ads/MaxManager.h"
#include "ads/MaxPools.h"
#include "data/backend/Config.h"

MaxInterAd::MaxInterAd()
    : MaxPoolAd("inter", platform::MaxSdk::Format::Interstitial, Config::Current().amazonInterid,
                {Config::InterKey(), Config::InterKey02(), Config::InterKey03()}) {}

// MaxManager calls this after the wait for the server's ids is over, because the replacement ids
// are read here.
void MaxInterAd::InitializeInterstitialAds() {
    platform::MaxSdk::Listener listener;
    listener.loaded = Handler(*this, &MaxInterAd::OnInterstitialLoadedEvent);
    listener.loadFailed = Handler(*this, &MaxInterAd::OnInterstitialLoadFailedEvent);
    listener.displayed = Handler(*this, &MaxInterAd::OnInterstitialDisplayedEvent);
    listener.displayFailed = Handler(*this, &MaxInterAd::OnInterstitialAdFailedToDisplayEvent);
    listener.clicked = Handler(*this, &MaxInterAd::OnInterstitialClickedEvent);
    listener.hidden = Handler(*this, &MaxInterAd::OnInterstitialHiddenEvent);
    listener.revenuePaid = Handler(*this, &MaxInterAd::OnInterstitialAdRevenuePaidEvent);
    // The listener is moved away, so every handler must be set before this call. An empty list
    // means the server sent no replacement ids.
    Initialize(platform::MaxSdk::Format::Interstitial, std::move(listener),
               MaxManager::MaxNetIds ? MaxManager::MaxNetIds->interIds : std::vector<std::string>{});
}

// The pool always gets a callable function; the wrapper tests the caller's continuation, so a
// caller that needs no result may pass an empty one.
void MaxInterAd::ShowInterstitial(InterLocation location, std::function<void(bool)> continuation) {
    pool_.Show(std::string(ToString(location)), [continuation = std::move(continuation)](bool shown) {
        if (continuation) continuation(shown);
    });
}

void MaxInterAd::OnInterstitialLoadedEvent(const std::string& adUnitId, const AdInfo& adInfo) {
    pool_.OnLoaded(adUnitId, MaxPools::ToUnitInfo(adInfo));
}

void MaxInterAd::OnInterstitialLoadFailedEvent(const std::string& adUnitId, int errorCode) {
    pool_.OnLoadFailed(adUnitId, errorCode);
}

void MaxInterAd::OnInterstitialDisplayedEvent(const std::string& adUnitId, const AdInfo& adInfo) {
    pool_.OnDisplayed(adUnitId, MaxPools::ToUnitInfo(adInfo));
}

void MaxInterAd::OnInterstitialAdFailedToDisplayEvent(const std::string& adUnitId, int errorCode) {
    pool_.OnDisplayFailed(adUnitId, errorCode);
}

void MaxInterAd::OnInterstitialClickedEvent(const std::string& adUnitId, const AdInfo& adInfo) {
    pool_.OnClicked(adUnitId, MaxPools::ToUnitInfo(adInfo));
}

// The close brings the pool only the unit id, and it is the step that leads to a continuation with
// true.
void MaxInterAd::OnInterstitialHiddenEvent(const std::string& adUnitId, const AdInfo&) {
    pool_.OnHidden(adUnitId);
}

// INTER makes the revenue reporter also count this amount under the interstitial counter.
void MaxInterAd::OnInterstitialAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& adInfo) {
    MaxPools::SendRevenue(adUnitId, adInfo, MaxAdFormat::INTER);
}
