#include "ads/MaxManager.h"

#include "ads/AdManager.h"
#include "framework/core/ProfileMgr.h"

namespace {

// The wrappers start once the SDK is up and the ids are in, when loading was asked for.
void LoadAds() {
    if (!MaxManager::_isNeedLoad || !MaxManager::_isObtainedID || !MaxManager::_isInitComplete ||
        MaxManager::_isLoaded)
        return;
    MaxManager::_isLoaded = true;
    AdManager::AdLog("Max", "all", "AdInit", "LoadAds");
    AdManager::TryReportInitComplete();
}

}  // namespace

void MaxManager::Init(bool isNeedLoad, bool isForce) {
    AdManager::AdLog("Max", "sdk", "Init",
                     "isNeedLoad:" + std::to_string(isNeedLoad) + " isForce:" + std::to_string(isForce));
    _isNeedLoad = isNeedLoad;
    _isLoaded = false;
    if (isForce) _isObtainedID = true;
    // The stand-in's SDK is up at once.
    _isSdkInitialized = true;
    _isInitComplete = true;
    LoadAds();
}

void MaxManager::GetReplaceID() {
    _isObtainedID = true;
    LoadAds();
}

bool MaxManager::IsObtainedID() {
    return _isObtainedID;
}

bool MaxManager::IsInitComplete() {
    return _isInitComplete && _isObtainedID;
}

std::string MaxManager::SdkCountryCode() {
    return {};
}

bool MaxManager::IsShowMaxDebug() {
    return ProfileMgr::GetBoolean("IsShowMaxDebug", false);
}

void MaxManager::SetIsShowMaxDebug(bool show) {
    ProfileMgr::SaveBoolean("IsShowMaxDebug", show);
}
