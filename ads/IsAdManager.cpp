#include "ads/IsAdManager.h"

#include <string>

#include "ads/AdManager.h"

void IsAdManager::Init() {
    AdManager::AdLog("IronSource", "sdk", "Init", "no IronSource client: nothing to serve");
}

void ISInterAd::ShowAd(InterLocation location, std::function<void(bool)> callback) {
    AdManager::AdLog("IronSource", "inter", std::string(ToString(location)), "no ready ad");
    if (callback) callback(false);
}

void ISRewardAd::ShowAd(const Reward& reward, AdServices::RewardCallback /*callback*/) {
    AdManager::AdLog("IronSource", "rv", std::string(ToString(reward.Label)), "no ready ad");
}

void ISBannerAd::ShowBanner() {
    AdManager::AdLog("IronSource", "banner", "", "no ready ad");
}
