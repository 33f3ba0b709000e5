#include "ads/MaxManager.h"

#include "ads/AdManager.h"
#include "framework/core/ProfileMgr.h"
#include "framework/core/Singleton.h"

namespace {

// Kept for one run.
struct State : Singleton<State> {
    bool isNeedLoad = false;
    bool isObtainedID = false;
    bool isLoaded = false;
    bool isInitComplete = false;
    bool sdkInitialized = false;
};

State& Run() {
    return State::Instance();
}

// The wrappers start once the SDK is up and the ids are in, when loading was asked for.
void LoadAds() {
    State& state = Run();
    if (!state.isNeedLoad || !state.isObtainedID || !state.isInitComplete || state.isLoaded) return;
    state.isLoaded = true;
    AdManager::AdLog("Max", "all", "AdInit", "LoadAds");
    AdManager::TryReportInitComplete();
}

}  // namespace

void MaxManager::Init(bool isNeedLoad, bool isForce) {
    State& state = Run();
    AdManager::AdLog("Max", "sdk", "Init",
                     "isNeedLoad:" + std::to_string(isNeedLoad) + " isForce:" + std::to_string(isForce));
    state.isNeedLoad = isNeedLoad;
    state.isLoaded = false;
    state.isInitComplete = false;
    if (isForce) state.isObtainedID = true;
    // The stand-in's SDK is up at once.
    state.sdkInitialized = true;
    state.isInitComplete = true;
    LoadAds();
}

void MaxManager::GetReplaceID() {
    Run().isObtainedID = true;
    LoadAds();
}

bool MaxManager::IsObtainedID() {
    return Run().isObtainedID;
}

bool MaxManager::IsInitComplete() {
    return Run().isInitComplete && Run().isObtainedID;
}

bool MaxManager::IsSdkInitialized() {
    return Run().sdkInitialized;
}

bool MaxManager::IsLoaded() {
    return Run().isLoaded;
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
