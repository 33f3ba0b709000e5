#include "ads/AdmobAdMgr.h"

#include <string>
#include <utility>

#include "ads/AdManager.h"

void AdmobAdMgr::Init(std::function<void()> initCallback) {
    AdManager::AdLog("AdMob", "sdk", "Init", "no AdMob client: started with nothing to serve");
    _IsConsentComplete = true;
    _isInitComplete = true;
    if (initCallback) initCallback();
}

void AdmobAdMgr::GetReplaceID() {
    _isObtainedID = true;
}

bool AdmobAdMgr::IsConsentComplete() {
    return _IsConsentComplete;
}

bool AdmobAdMgr::IsObtainedID() {
    return _isObtainedID;
}

bool AdmobAdMgr::IsInitComplete() {
    return _isInitComplete && _isObtainedID;
}

double AdmobAdMgr::FilterFbEcpmRevenue(std::int64_t value,
                                       const platform::AdMobAdapterResponse& /*adapter*/) {
    return static_cast<double>(value) / 1'000'000;
}

void AdMobRewardAd::ShowRewardedAd(const Reward& reward, AdServices::RewardCallback /*callback*/) {
    AdManager::AdLog("AdMob", "rv", std::string(ToString(reward.Label)), "no ready ad");
}

void AdMobInterAd::ShowInterAd(InterLocation location, std::function<void(bool)> callback) {
    AdManager::AdLog("AdMob", "inter", std::string(ToString(location)), "no ready ad");
    if (callback) callback(false);
}

void AdMobBannerAd::ShowBannerAd(const char* location) {
    AdManager::AdLog("AdMob", "banner", location, "no ready ad");
}
