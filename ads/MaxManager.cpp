/*
 * Starts the MAX SDK and holds back the rewarded, interstitial and banner ads until they are
 * wanted, the ad ids are settled and the SDK is up. Init and GetReplaceID each end in a callback
 * that sets its flag and calls LoadAds, so the two may finish in either order and the later one
 * starts the loads. The medium rectangle and the app-open ad skip this gate and start with the
 * SDK.
 */
#include "ads/MaxManager.h"

#include <string>

#include "ads/AdManager.h"
#include "ads/MaxAppOpenAd.h"
#include "ads/MaxBannerAd.h"
#include "ads/MaxInterAd.h"
#include "ads/MaxMRECsAd.h"
#include "ads/MaxRewardAd.h"
#include "data/analytics/DotManager.h"
#include "data/backend/CommHttpManager.h"
#include "data/backend/Config.h"
#include "framework/core/DebugUtils.h"
#include "framework/core/ProfileMgr.h"
#include "platform/loop/Engine.h"
#include "platform/sdk/MaxSdk.h"

namespace {

constexpr std::string_view kShowDebugKey = "IsShowMaxDebug";
constexpr const char* kTag = "GetMaxReplaceAdIds";

void Log(std::string_view step, const std::string& message) {
    AdManager::AdLog("Max", "MaxManager", std::string(step), message);
}

std::string Flag(bool value) {
    return value ? "True" : "False";
}

}  // namespace

void MaxManager::Init(bool isNeedLoad, bool isForce) {
    _isLoaded = false;
    _isInitComplete = false;
    _isNeedLoad = isNeedLoad;
    // A forced start does not wait for the server's ids. Without force the flag is left alone, so
    // ids obtained earlier still count.
    if (isForce) _isObtainedID = true;
    Log("Init", "isNeedLoad==>" + Flag(isNeedLoad));

    platform::MaxSdk& sdk = platform::MaxSdk::Current();
    sdk.SetInvokeEventsOnMainThread(true);
    sdk.SetUserId(DotManager::Instance().DistinctId());
    sdk.SetVerboseLogging(DebugUtils::isOpenLog());
    sdk.SetMuted(true);
    sdk.SetSdkKey(Config::Current().maxSdkKey);
    // Comes last, after the key, user id and other settings are in place; the rest of the start
    // happens in the callback.
    sdk.Initialize(OnSdkInitializedEvent);
}

void MaxManager::GetReplaceID() {
    CommHttpManager::GetTag(kTag, [](std::optional<TagInfoStr> reply) {
        // Set even when no usable reply came. Otherwise a failed request would leave LoadAds
        // waiting and no gated ad would load.
        _isObtainedID = true;
        const bool has = reply && !reply->value.empty();
        Log("GetReplaceID", "isGetTag==>" + Flag(has));
        if (has) {
            Log("GetReplaceID", "json==>" + reply->value);
            // Read into a local first, so a text that cannot be parsed leaves MaxNetIds untouched.
            MaxIdsRoot root;
            std::string error;
            if (platform::FromJsonText(reply->value, root, &error)) {
                MaxNetIds = root.idList;
            } else {
                Log("GetReplaceID", "unreadable ids, the built-in ones stay: " + error);
            }
        }
        // Must follow the storing of the ids, because the ad classes read MaxNetIds as they start.
        LoadAds();
    });
}

bool MaxManager::IsShowMaxDebug() {
    return ProfileMgr::GetBoolean(kShowDebugKey, false);
}

void MaxManager::SetIsShowMaxDebug(bool show) {
    ProfileMgr::SaveBoolean(kShowDebugKey, show);
}

std::string MaxManager::SdkCountryCode() {
    // Gives an empty text while no engine exists, so the SDK is not asked for then.
    return platform::Engine::HasCurrent() ? platform::MaxSdk::Current().CountryCode() : std::string();
}

void MaxManager::OnSdkInitializedEvent() {
    Log("OnSdkInitializedEvent", "MAX started");
    IphoneSet();
    // Read only at the SDK's start, so a change of the setting shows at the next one.
    if (IsShowMaxDebug()) platform::MaxSdk::Current().ShowMediationDebugger();
    _isSdkInitialized = true;
    // Opens the gate and so must be set before LoadAds below.
    _isInitComplete = true;
    // Whatever the strategy: MAX alone serves these two, and nothing else would ever start them.
    MaxMRECsAd::Instance().InitializeMRecAds();
    MaxAppOpenAd::Instance().InitAppOpenAds();
    LoadAds();
}

void MaxManager::IphoneSet() {
    platform::MaxSdk::Current().SetDataProcessingOptions({"LDU"}, 0, 0);
}

void MaxManager::LoadAds() {
    Log("LoadAds", "_isNeedLoad==>" + Flag(_isNeedLoad) + "  _isObtainedID==>" + Flag(_isObtainedID) +
                       "  _isInitComplete==>" + Flag(_isInitComplete));
    // Returning here is normal: whichever event supplies the missing flag calls again.
    if (!_isNeedLoad || !_isObtainedID || !_isInitComplete) return;
    AdManager::TryReportInitComplete();
    InitCompleteLoadAd();
}

void MaxManager::InitCompleteLoadAd() {
    // LoadAds can pass its gate more than once, for instance when the server's reply follows a
    // forced start. The flag lets the loads begin once per Init.
    if (_isLoaded) return;
    _isLoaded = true;
    // Each kind is asked for separately, so MAX may serve some of them while the others stay
    // unstarted here.
    if (AdManager::IsAdTypeOpen("rv", "Max")) MaxRewardAd::Instance().InitializeRewardedAds();
    if (AdManager::IsAdTypeOpen("inter", "Max")) MaxInterAd::Instance().InitializeInterstitialAds();
    if (AdManager::IsAdTypeOpen("banner", "Max")) MaxBannerAd::Instance().InitializeBannerAds();
}

// Closes the gate and forgets the server's ids, but does not touch the ad objects already started.
void MaxManager::Reset() {
    _isNeedLoad = _isObtainedID = _isLoaded = _isInitComplete = _isSdkInitialized = false;
    MaxNetIds.reset();
}
