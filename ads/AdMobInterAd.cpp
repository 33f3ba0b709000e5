/*
 * Binds one UnitPool of interstitials to AdMob, with loading, showing and revenue queries handed
 * to that pool. LoadInterAd has to run first: it connects the SDK's events and then starts the
 * units.
 */
#include "ads/AdMobInterAd.h"

#include <utility>

#include "ads/AdManager.h"
#include "ads/AdmobPools.h"
#include "data/backend/Config.h"

AdMobInterAd::AdMobInterAd()
    : pool_(
          AdmobPools::Rules("inter"),
          AdmobPools::Network(platform::AdmobSdk::Format::Interstitial, Config::Current().admobAmazonInterid),
          {Config::AdmobInter(), Config::AdmobInter02(), Config::AdmobInter03()}) {}

void AdMobInterAd::LoadInterAd(const std::string& location) {
    UnitPool& units = pool();
    // Once the pool is initialised, a further call changes neither listener nor units.
    if (units.IsInit()) return;
    AdManager::AdLog("AdMob", "inter", location, "LoadInterAd");
    // Registered before Initialize so that the first loads already have a listener for their
    // results.
    AdmobPools::RegisterEventHandlers(platform::AdmobSdk::Format::Interstitial, units, MaxAdFormat::INTER);
    units.Initialize(AdmobPools::ServerIds(
        "inter", AdmobAdMgr::AdmobNetIds ? &AdmobAdMgr::AdmobNetIds->interIds : nullptr));
}

void AdMobInterAd::ShowInterAd(InterLocation location, std::function<void(bool)> callback) {
    pool().Show(std::string(ToString(location)), [callback = std::move(callback)](bool shown) {
        if (callback) callback(shown);
    });
}

double AdMobInterAd::HighestRevenue() {
    return pool().CurrentHeightRevenue();
}

int AdMobInterAd::NotFindReadyAds(int interval, const std::string& /*location*/) {
    return pool().NotFindReadyAds(interval);
}
