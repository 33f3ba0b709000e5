/*
 * Brings AdMob up and prices its ads. Init starts the report fetch and the consent update, whose
 * answer leads to the consent form and then to the SDK's start; GetReplaceID separately brings the
 * unit ids. Both paths end in LoadAds, which lets the pools start once the two flags are set. The
 * same static state serves pricing: GetRevenue estimates a loaded ad from the mediation report,
 * and FilterFbEcpmRevenue converts a paid event.
 */
#include "ads/AdmobAdMgr.h"

#include <string>
#include <utility>

#include "ads/AdManager.h"
#include "ads/AdMobBannerAd.h"
#include "ads/AdMobInterAd.h"
#include "ads/AdMobRewardAd.h"
#include "ads/MaxManager.h"
#include "data/backend/CommHttpManager.h"
#include "framework/core/MyUtilities.h"
#include "framework/core/ProfileMgr.h"
#include "platform/data/Resources.h"
#include "platform/sdk/AdmobSdk.h"

namespace {

using platform::ConsentPlatform;

constexpr const char* kInitLocation = "AdInit";
constexpr const char* kAll = "All";

// Test devices of the test set-up: configuration, never shipped to a player's request.
const std::vector<std::string> kTestDevices = {
    "3F2A9C1D7E4B8A605D1C2E3F4A5B6C7D", "9B8A7C6D5E4F30211203F4E5D6C7B8A9",
    "0A1B2C3D4E5F60718293A4B5C6D7E8F9", "F0E1D2C3B4A5968778695A4B3C2D1E0F",
    "1234ABCD5678EF901234ABCD5678EF90", "C0FFEE00C0FFEE00C0FFEE00C0FFEE00",
};

void Log(const std::string& step, const std::string& message) {
    AdManager::AdLog("AdMob", "AdmobAdMgr", step, message);
}

std::string Flag(bool value) {
    return value ? "True" : "False";
}

// The report a text holds; a text that does not read counts as none (logged).
std::optional<std::vector<AdmobUnitIdRevenueData>> ReadReport(const std::string& text) {
    std::vector<AdmobUnitIdRevenueData> report;
    std::string error;
    if (platform::FromJsonText(text, report, &error)) return report;
    Log("GetRevenue", "unreadable revenue report, counted as none: " + error);
    return std::nullopt;
}

// The report in memory, else the kept text, else the built-in resource; read once it is found.
const std::vector<AdmobUnitIdRevenueData>* Report() {
    // A report already in memory wins, so neither the preference nor the resource is read again
    // while one is held.
    if (!AdmobAdMgr::_revenueDatas) {
        std::string text = AdmobAdMgr::_localRevenueData();
        if (text.empty()) {
            const auto asset = platform::Resources().LoadText(AdmobAdMgr::kReportResource,
                                                              platform::AssetBundle::Missing::Quiet);
            if (asset) text = asset->text;
        }
        // A text that does not parse leaves the report unset, so the next call reads it again. A
        // kept text that is present but unreadable does not fall through to the resource.
        if (!text.empty()) AdmobAdMgr::_revenueDatas = ReadReport(text);
    }
    // The pointer looks into the static optional and is good only until the report is replaced or
    // reset, so use it at once and do not store it.
    return AdmobAdMgr::_revenueDatas ? &*AdmobAdMgr::_revenueDatas : nullptr;
}

}  // namespace

std::string AdmobAdMgr::_localRevenueData() {
    return ProfileMgr::GetString(kLocalReportKey, "");
}

void AdmobAdMgr::_localRevenueData(const std::string& text) {
    ProfileMgr::SaveString(kLocalReportKey, text);
}

void AdmobAdMgr::Init(std::function<void()> initCallback) {
    // Stored before anything asynchronous starts, so the callback is in place however soon the SDK
    // answers.
    _initCallback = std::move(initCallback);
    GetAdmobMediationData();
    // The flags and reports here have no locks and rely on the SDK's events arriving on the main
    // thread. Set before the SDK is initialised.
    platform::AdmobSdk::Current().SetInvokeEventsOnMainThread(true);
    Log("Init", "consent update");
    ConsentPlatform::Current().Update({}, OnConsentInfoUpdated);
}

void AdmobAdMgr::OnConsentInfoUpdated(const std::optional<ConsentPlatform::FormError>& error) {
    if (error)
        Log("OnConsentInfoUpdated",
            "code:" + std::to_string(error->ErrorCode) + " message:" + error->Message);
    // Reached after an error too: a failed update is logged and the form step still follows, so
    // start-up does not stall on it.
    _IsConsentComplete = true;
    ConsentPlatform::Current().LoadAndShowConsentFormIfRequired(
        [](const std::optional<ConsentPlatform::FormError>& formError) {
            if (formError)
                Log("ConsentForm",
                    "code:" + std::to_string(formError->ErrorCode) + " message:" + formError->Message);
            Log("ConsentForm", "CanRequestAds==>" + Flag(ConsentPlatform::Current().CanRequestAds()));
            // The SDK starts whatever the answer: the init check and the other network go on.
            platform::AdmobSdk::Current().Initialize(
                [](const std::vector<platform::AdmobSdk::AdapterStatus>& adapters) {
                    for (const auto& adapter : adapters)
                        Log("InitCompleteAction", adapter.name + " ready:" + Flag(adapter.ready));
                    InitCompleteAction();
                });
        });
}

void AdmobAdMgr::InitCompleteAction() {
    _isInitComplete = true;
    LoadAds();
    // The member is emptied before the call, so the callback runs once per Init even if the SDK
    // reports its start again. It does not wait for the replacement ids.
    if (std::function<void()> callback = std::exchange(_initCallback, nullptr)) callback();
}

void AdmobAdMgr::GetReplaceID() {
    CommHttpManager::GetTag(kReplaceTag, [](std::optional<TagInfoStr> reply) {
        // Set even when there is no reply, because LoadAds waits for this flag and would otherwise
        // hold back the first loads for good.
        _isObtainedID = true;
        const std::string text = reply && !reply->value.empty() ? reply->value : std::string();
        Log("GetReplaceID", "isGetTag==>" + Flag(!text.empty()));
        // An empty reply overwrites the text kept from an earlier run.
        ProfileMgr::SaveString(_netIdsSaveKey, text);
        if (!text.empty()) {
            NetIdsRoot root;
            std::string error;
            if (platform::FromJsonText(text, root, &error)) {
                // A reply without an id list leaves AdmobNetIds as it was.
                if (root.idList) AdmobNetIds = root.idList;
            } else {
                Log("GetReplaceID", "unreadable ids, the built-in ones stay: " + error);
            }
        }
        // Comes after the ids are stored, since the pools take their server ids when the first
        // loads begin.
        LoadAds();
    });
}

void AdmobAdMgr::LoadAds() {
    Log("LoadAds", "_isInitComplete==>" + Flag(_isInitComplete) + "  _isObtainedID==>" + Flag(_isObtainedID));
    // The SDK's start and the tag reply may come in either order. The first to arrive stops here
    // and the second goes through.
    if (!_isInitComplete || !_isObtainedID) return;
    // Runs each time both flags are found set, also on a repeated tag reply; the guard that limits
    // loading to once sits in InitCompleteLoadAd.
    AdManager::TryReportInitComplete();
    InitCompleteLoadAd();
}

void AdmobAdMgr::InitCompleteLoadAd() {
    if (_isLoaded) return;
    // Set before the consent check, so a refusal also uses up the one attempt: later calls return
    // at the guard above until Reset.
    _isLoaded = true;
    // Without the player's consent no AdMob request goes out; MAX serves where the strategy pairs them.
    if (!ConsentPlatform::Current().CanRequestAds()) {
        Log("InitCompleteLoadAd", "consent does not allow ad requests: no AdMob unit loads");
        return;
    }
    if (AdManager::IsAdTypeOpen("inter", "AdMob")) AdMobInterAd::LoadInterAd(kInitLocation);
    if (AdManager::IsAdTypeOpen("banner", "AdMob")) AdMobBannerAd::LoadBannerAd(kInitLocation);
    if (AdManager::IsAdTypeOpen("rv", "AdMob")) AdMobRewardAd::LoadRewardedAd(kInitLocation);
}

double AdmobAdMgr::GetRevenue(const std::string& adUnitId, const std::string& groupName,
                              const std::string& ad_Source, const std::string& ad_Source_Instance,
                              MaxAdFormat adFormat, const std::string& CountryCode) {
    const std::string country = CountryCode.empty() ? MyUtilities::GetCountryCode() : CountryCode;
    const std::vector<AdmobUnitIdRevenueData>* report = Report();
    if (!report) return GetGuaranteedRevenue(adFormat);
    // Marks that no "All" item was found. A plain 0 could not, because an observed eCPM of 0 is a
    // valid answer.
    double fallback = -1;
    for (const AdmobUnitIdRevenueData& entry : *report) {
        if (entry.AD_UNIT_ID != adUnitId || entry.MEDIATION_GROUP != groupName || !entry.List) continue;
        for (const AdmobMediationRevenueItem& item : *entry.List) {
            if (item.AD_SOURCE != ad_Source || item.AD_SOURCE_INSTANCE != ad_Source_Instance) continue;
            // An eCPM is the price of a thousand impressions: 12.5 gives 0.0125 per impression.
            // The exact country returns at once, even when an "All" item came before it.
            if (item.COUNTRY == country) return item.OBSERVED_ECPM / 1000;
            // The search goes on after this, since the exact country may still follow.
            if (item.COUNTRY == kAll) fallback = item.OBSERVED_ECPM / 1000;
        }
    }
    return fallback != -1 ? fallback : GetGuaranteedRevenue(adFormat);
}

double AdmobAdMgr::GetGuaranteedRevenue(MaxAdFormat adFormat) {
    // Uses MAX's country, whereas GetRevenue matches the report against MyUtilities' country or
    // the one passed in.
    const bool us = MaxManager::SdkCountryCode() == "US";
    double ecpm = 0;
    switch (adFormat) {
        case MaxAdFormat::INTER:
            ecpm = us ? 15 : 1.8;
            break;
        case MaxAdFormat::REWARDED:
            ecpm = us ? 22 : 3;
            break;
        case MaxAdFormat::BANNER:
            ecpm = us ? 0.9 : 0.3;
            break;
        case MaxAdFormat::OPENAPP:
        case MaxAdFormat::MREC:
            ecpm = 0;
            break;
    }
    // A US interstitial gives 15 / 1000 = 0.015 per impression, elsewhere 1.8 / 1000 = 0.0018.
    return ecpm / 1000;
}

double AdmobAdMgr::FilterFbEcpmRevenue(std::int64_t value, const platform::AdMobAdapterResponse& adapter) {
    // Micro-units to whole currency units: 2500 becomes 0.0025.
    const double revenue = static_cast<double>(value) / 1'000'000;
    // A value other than 0 is returned as paid; the placement table can only stand in for a 0.
    if (!_FbEcpmsDatas || _FbEcpmsDatas->empty() || value != 0) return revenue;
    if (adapter.AdSourceName.find("Meta") == std::string::npos) return revenue;
    const auto mapping = adapter.AdUnitMapping.find("placement_id");
    if (mapping == adapter.AdUnitMapping.end()) return revenue;
    const std::string& text = mapping->second;
    const size_t first = text.find('_');
    if (first == std::string::npos) return revenue;
    const size_t second = text.find('_', first + 1);
    // Takes the part between the first and second underscore, or up to the end when there is just
    // one: "12_34" and "12_34_5" both give "34". With no underscore the paid value has already
    // been returned.
    const std::string placement =
        text.substr(first + 1, second == std::string::npos ? second : second - first - 1);
    for (const FacebookEcpm& ecpm : *_FbEcpmsDatas) {
        if (ecpm.placement_id != placement) continue;
        Log("FilterFbEcpmRevenue", "value:" + std::to_string(value) + " ecpm:" + std::to_string(ecpm.ecpm) +
                                       " placement_id:" + ecpm.placement_id +
                                       " placement_name:" + ecpm.placement_name);
        return ecpm.ecpm / 1000;
    }
    return revenue;
}

void AdmobAdMgr::OpenAdInspector() {
    if (!_isInitComplete) return;
    platform::AdmobSdk::Current().OpenAdInspector([](std::optional<int> error) {
        if (error) Log("OpenAdInspector", "error code:" + std::to_string(*error));
    });
}

void AdmobAdMgr::GetAdmobMediationData() {
    CommHttpManager::getConfig(kReportKey, [](const std::string& text) {
        if (text.empty()) {
            Log("GetAdmobMediationData", "data is Null!");
            return;
        }
        // A report that does not read keeps the one in use, and is not kept for the next run.
        auto report = ReadReport(text);
        if (!report) return;
        // Kept only after it has parsed, so an unreadable reply cannot displace a good text for
        // the next run.
        _localRevenueData(text);
        // Replaces the report in memory, which ends the use of any pointer Report gave out
        // earlier.
        _revenueDatas = std::move(report);
    });
}

void AdmobAdMgr::OnFBEcpmData(bool success, const std::string& message,
                              const std::optional<FacebookEcpmResponse>& response) {
    if (success && response) {
        _FbEcpmsDatas = response->list;
        return;
    }
    Log("GetFBEcpmData", "success:" + Flag(success) + " message:" + message);
}

ConsentPlatform::RequestParameters AdmobAdMgr::OpenTest() {
    platform::AdmobSdk::Current().SetTestDeviceIds(kTestDevices);
    ConsentPlatform::RequestParameters parameters;
    parameters.TagForUnderAgeOfConsent = false;
    parameters.debugGeography = ConsentPlatform::DebugGeography::EEA;
    parameters.TestDeviceHashedIds = kTestDevices;
    // The device ids are already set in the SDK, but these parameters take effect only when passed
    // to a consent update; Init itself passes empty ones.
    return parameters;
}

void AdmobAdMgr::Reset() {
    // Clears memory only. The kept report and ids stay in the preferences, so Report can still
    // find the kept text afterwards.
    _isInitComplete = _IsConsentComplete = _isObtainedID = _isLoaded = false;
    _revenueDatas.reset();
    _FbEcpmsDatas.reset();
    _initCallback = nullptr;
    AdmobNetIds.reset();
}
