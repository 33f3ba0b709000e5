#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ads/MaxAdFormat.h"
#include "platform/json/JsonRecord.h"
#include "platform/sdk/AdImpressions.h"
#include "platform/sdk/ConsentPlatform.h"

// One server replacement of an AdMob unit.
struct IdItem {
    std::string adUnitId;
    std::string amazonId;  // read by nothing

    std::string ToString() const { return "adUnitId:" + adUnitId + "  amazonId:" + amazonId; }
    PLATFORM_JSON_FIELDS(adUnitId, amazonId)
};

// The server's replacement AdMob unit ids (tag "GetAdMobReplaceAdIds"); an empty list keeps the
// channel's built-in units of that type.
struct NetIds {
    std::vector<IdItem> rewardIds;
    std::vector<IdItem> interIds;
    std::vector<IdItem> bannerIds;

    PLATFORM_JSON_FIELDS(rewardIds, interIds, bannerIds)
};

struct NetIdsRoot {
    std::optional<NetIds> idList;

    PLATFORM_JSON_FIELDS(idList)
};

// The mediation revenue report: observed eCPMs per unit, mediation group, ad source and country.
struct AdmobMediationRevenueItem {
    std::string AD_SOURCE;
    std::string COUNTRY;  // a country code, or "All"
    std::string AD_SOURCE_INSTANCE;
    double OBSERVED_ECPM = 0;

    PLATFORM_JSON_FIELDS(AD_SOURCE, COUNTRY, AD_SOURCE_INSTANCE, OBSERVED_ECPM)
};

struct AdmobUnitIdRevenueData {
    std::string AD_UNIT_ID;
    std::string MEDIATION_GROUP;
    std::optional<std::vector<AdmobMediationRevenueItem>> List;

    PLATFORM_JSON_FIELDS(AD_UNIT_ID, MEDIATION_GROUP, List)
};

// Meta Audience Network eCPMs by placement. No request fills them; the paid-value filter keeps its
// rule for the day one does.
struct FacebookEcpm {
    std::string placement_id;
    std::string placement_name;
    double ecpm = 0;

    PLATFORM_JSON_FIELDS(placement_id, placement_name, ecpm)
};

struct FacebookEcpmResponse {
    std::vector<FacebookEcpm> list;

    PLATFORM_JSON_FIELDS(list)
};

struct FacebookEcpmRequest {
    int app_id = 0;
    int user_id = 0;
    std::string bundle_id;
    std::string platform;
    std::string geo;

    PLATFORM_JSON_FIELDS(app_id, user_id, bundle_id, platform, geo)
};

// The AdMob network's start-up: consent, then the SDK; the server's replacement unit ids and its
// mediation revenue report; the first loads of the AdMob pools once both the SDK and the ids are in
// (and only while consent allows ads to be requested); the revenue estimate of a loaded ad; the
// revenue of a paid event; the ad inspector. Process-wide, as the SDK is; main thread only.
class AdmobAdMgr {
  public:
    AdmobAdMgr() = delete;

    static constexpr const char* kReplaceTag = "GetAdMobReplaceAdIds";
    static constexpr const char* kReportKey = "AdmobMediationReportData";
    static constexpr const char* kReportResource = "AdMobRevenueData";
    static constexpr const char* kLocalReportKey = "AdMob_LocalRevenueData_Key";
    static constexpr const char* _netIdsSaveKey = "NET_ADMOb_ADS_IDS_KEY";

    // Start-up flags; each goes from false to true once.
    static inline bool _isInitComplete = false;
    static inline bool _IsConsentComplete = false;
    static inline bool _isObtainedID = false;
    static inline bool _isLoaded = false;
    static inline std::optional<std::vector<AdmobUnitIdRevenueData>> _revenueDatas;
    static inline std::optional<std::vector<FacebookEcpm>> _FbEcpmsDatas;
    static inline std::function<void()> _initCallback;
    static inline std::optional<NetIds> AdmobNetIds;

    // Consent, the report fetch and the SDK; `initCallback` (when given) runs once the SDK has started.
    static void Init(std::function<void()> initCallback);
    // Asks the tag service for the replacement unit ids; any reply, even none, counts as obtained.
    static void GetReplaceID();
    static bool IsConsentComplete() { return _IsConsentComplete; }
    static bool IsObtainedID() { return _isObtainedID; }
    // The SDK has started and the replacement ids are in.
    static bool IsInitComplete() { return _isInitComplete && _isObtainedID; }
    // The kept report text (preference "AdMob_LocalRevenueData_Key").
    static std::string _localRevenueData();
    static void _localRevenueData(const std::string& text);

    // The consent update's answer: consent counts as complete, then the form if one is required.
    static void OnConsentInfoUpdated(const std::optional<platform::ConsentPlatform::FormError>& error);
    // The SDK's end of start-up.
    static void InitCompleteAction();
    // Starts the first loads once both the SDK and the replacement ids are in.
    static void LoadAds();
    // The first loads of the pools whose ad type the strategy gives to AdMob, once.
    static void InitCompleteLoadAd();

    // The estimated revenue of one loaded ad (US dollars per impression): the report's exact country,
    // else its last "All" item, else the fixed estimate. An empty country means the device's.
    static double GetRevenue(const std::string& adUnitId, const std::string& groupName,
                             const std::string& ad_Source, const std::string& ad_Source_Instance,
                             MaxAdFormat adFormat, const std::string& CountryCode);
    // The fixed estimate of a format, by whether MAX's configuration country is "US".
    static double GetGuaranteedRevenue(MaxAdFormat adFormat);
    // The revenue of one paid event from its micro-units; a Meta ad source's 0 takes the placement's
    // eCPM when one is known.
    static double FilterFbEcpmRevenue(std::int64_t value, const platform::AdMobAdapterResponse& adapter);
    // The SDK's ad inspector; nothing before the SDK has started.
    static void OpenAdInspector();
    // Fetches the mediation revenue report.
    static void GetAdmobMediationData();
    // The Meta eCPM fetch, not built in: nothing.
    static void GetFBEcpmData() {}
    // The handler of a Meta eCPM reply (no request reaches it).
    static void OnFBEcpmData(bool success, const std::string& message,
                             const std::optional<FacebookEcpmResponse>& response);
    // Test devices for the SDK and a consent request that forces the EEA debug geography for them.
    static platform::ConsentPlatform::RequestParameters OpenTest();

    // Tests: the state of a fresh process.
    static void Reset();
};
