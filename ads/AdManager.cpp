/*
 * Routes ad requests to a network and decides, once per run, which networks start. InitSdk puts
 * the ad types on MAX; GetAdPlatform then asks the tag service for the strategy, ApplyStrategy
 * writes it through SetAdPlatform, and InitOtherSdk starts what it named. The show methods check
 * their gates, and where the strategy decides the network they ask Serving for it. CheckInit runs
 * on a timer and can return to the defaults. The strategy lives in one shared State, and Install
 * passes the methods to the other layers through service slots.
 */
#include "ads/AdManager.h"

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "ads/AdMobBannerAd.h"
#include "ads/AdMobInterAd.h"
#include "ads/AdMobRewardAd.h"
#include "ads/AdPlatformInfo.h"
#include "ads/AdmobAdMgr.h"
#include "ads/IsAdManager.h"
#include "ads/MaxAppOpenAd.h"
#include "ads/MaxBannerAd.h"
#include "ads/MaxConfig.h"
#include "ads/MaxInterAd.h"
#include "ads/MaxMRECsAd.h"
#include "ads/MaxManager.h"
#include "ads/MaxRewardAd.h"
#include "ads/RadicalAdMgr.h"
#include "data/analytics/AFManager.h"
#include "data/analytics/DotManager.h"
#include "data/analytics/DotSend.h"
#include "data/analytics/DotValue.h"
#include "data/backend/CommHttpManager.h"
#include "data/backend/Config.h"
#include "data/player/DataManager.h"
#include "framework/core/DebugUtils.h"
#include "framework/core/GlobalHandler.h"
#include "framework/core/MyUtilities.h"
#include "framework/core/ProfileMgr.h"
#include "framework/core/ServiceSlot.h"
#include "framework/core/Singleton.h"
#include "platform/sdk/MaxSdk.h"
#include "platform/sdk/PreBid.h"
#include "play/FlowServices.h"
#include "play/GamePlayCtr.h"
#include "screens/PanelGame.h"
#include "shell/DebugServices.h"

namespace {

constexpr const char* kNoPlatform = "策略平台为空!!!";
constexpr const char* kNoAdsKey = "NoAdsBought";
// The stored values start at 1 because 0 in State::noAdsBought marks a preference that has not
// been read.
constexpr int kAdsOn = 1;
constexpr int kAdsRemoved = 2;
constexpr const char* kAdTypes[] = {"rv", "inter", "banner", "mrec"};

// Why the strategy could not be applied, and why the minute's check found the networks unready.
enum InitError {
    // The first three codes come from ApplyStrategy, when the tag reply cannot be used; the others
    // come from CheckInit.
    kNoStrategyTag = -101,
    kNoConfigList = -102,
    kNoEntry = -103,
    kNothingToStart = -104,
    kNotStarted = -105,
    // The MAX codes follow the order in which CheckInit tests the stages, so the reported one
    // names the first stage that is not done. The AdMob codes below work the same way.
    kMaxSdkNotInitialized = -111,
    kMaxIdsNotObtained = -112,
    kMaxNotComplete = -113,
    kAdMobConsentNotComplete = -121,
    kAdMobIdsNotObtained = -122,
    kAdMobNotComplete = -123,
};

// The strategy of this run.
struct State : Singleton<State> {
    // Set by InitOtherSdk before it starts anything. CheckInit reads it to tell a strategy that
    // never arrived from networks that are slow.
    bool isInitialized = false;
    // Latched by the first GetAdPlatform, so conversion data delivered again neither repeats the
    // request nor starts a second chain of checks.
    bool isGetPlatform = false;
    int retryCount = 0;
    int noAdsBought = 0;  // 0 not yet read
    // Holds single networks: SetAdPlatform splits a pair into its two members, so Starts can be
    // asked about Max or Admob directly but finds nothing for AdmobMax.
    std::set<AdStrategyPlatform> initPlatform;
    // The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, AdStrategyPlatform, std::less<>> adPlatformDic;
};

State& Run() {
    return State::Instance();
}

bool Starts(AdStrategyPlatform platform) {
    return Run().initPlatform.count(platform) > 0;
}

std::string Number(AdStrategyPlatform platform) {
    return std::to_string(static_cast<int>(platform));
}

// The retry count sent along is the number of checks finished before this one, so a failure found
// by the first check carries 0.
void ReportInitFailed(int code) {
    DebugUtils::LogError({std::string("ad init failed: ") + std::to_string(code)});
    DotSend::AdInitFailed(code, Run().retryCount);
}

// All four ad types to MAX, and only MAX to start.
void ApplyDefaults() {
    State& state = Run();
    state.initPlatform = {AdStrategyPlatform::Max};
    for (const char* type : kAdTypes) state.adPlatformDic[type] = AdStrategyPlatform::Max;
}

// Amazon's pre-bidding, started for MAX before any unit loads.
void StartPreBid() {
    platform::PreBid::Settings settings;
    settings.appId = Config::Current().amazonAppid;
    settings.testMode = true;
    settings.logging = true;
    settings.geolocation = true;
    settings.mraidPolicy = "custom";
    settings.network = "Max";
    settings.mraidVersions = {"1.0", "2.0", "3.0"};
    platform::PreBid& preBid = platform::PreBid::Current();
    preBid.Initialize(settings);
    preBid.UseGeoLocation();
    AdManager::AdLog("Amazon", "sdk", "Init", "appId:" + settings.appId);
}

// The strategy entry for the media source, applied; the failure code when there is none.
std::optional<int> ApplyStrategy(const std::optional<TagInfoStr>& reply, const std::string& mediaSource) {
    if (!reply || reply->value.empty()) return kNoStrategyTag;
    AdPlatformInfo info;
    if (!platform::FromJsonText(reply->value, info) || !info.Config) return kNoConfigList;
    const AdPlatform* match = nullptr;
    const AdPlatform* fallback = nullptr;
    // The whole list is read, so the position of "Default" does not matter and the last of several
    // equal entries wins. With entries "Default" and "A", source "A" gets its own entry and source
    // "B" gets "Default".
    for (const AdPlatform& entry : *info.Config) {
        if (!entry.media_source) continue;
        if (*entry.media_source == mediaSource) match = &entry;
        if (*entry.media_source == "Default") fallback = &entry;
    }
    const AdPlatform* chosen = match ? match : fallback;
    if (!chosen) return kNoEntry;
    // SetAdPlatform only adds to the start set. Without this, the MAX entry from the defaults
    // would remain even when the strategy names no type for MAX.
    Run().initPlatform.clear();
    AdManager::SetAdPlatform("inter", chosen->inter_platform);
    AdManager::SetAdPlatform("rv", chosen->reward_platform);
    AdManager::SetAdPlatform("banner", chosen->banner_platform);
    AdManager::SetAdPlatform("mrec", chosen->mrec_platform);
    // These are the server's raw numbers, for example "inter:4;rv:1;banner:1;mrec:1". A debug
    // override or a value replaced by MAX does not show here.
    DotManager::Instance().UserSet("ad_platform_adtype",
                                   "inter:" + std::to_string(chosen->inter_platform) +
                                       ";rv:" + std::to_string(chosen->reward_platform) +
                                       ";banner:" + std::to_string(chosen->banner_platform) +
                                       ";mrec:" + std::to_string(chosen->mrec_platform));
    return std::nullopt;
}

enum class Network { Max, AdMob, IronSource };

// The network that serves `adType` now: the strategy's, or the higher ready revenue of a pair.
template <class MaxRevenue, class AdMobRevenue, class IsRevenue>
Network Serving(std::string_view adType, MaxRevenue maxRevenue, AdMobRevenue adMobRevenue,
                IsRevenue isRevenue) {
    const AdStrategyPlatform platform = AdManager::PlatformOf(adType);
    AdManager::AdLog("AdManager", std::string(adType), "", "AdPlatform:" + Number(platform));
    switch (platform) {
        case AdStrategyPlatform::Max:
            return Network::Max;
        case AdStrategyPlatform::Admob:
            return Network::AdMob;
        case AdStrategyPlatform::IronSource:
            return Network::IronSource;
        case AdStrategyPlatform::AdmobMax: {
            const double max = maxRevenue();
            const double adMob = adMobRevenue();
            AdManager::AdLog("AdManager", std::string(adType), "",
                             "MaxRevenue:" + DotValue::DecimalText(max) +
                                 "  AdMobRevenue:" + DotValue::DecimalText(adMob));
            // With MAX at 0.012 and AdMob at 0.015 AdMob serves; at 0.012 each, or with both at 0,
            // MAX does.
            return max >= adMob ? Network::Max : Network::AdMob;
        }
        case AdStrategyPlatform::IronSourceMax: {
            const double max = maxRevenue();
            const double ironSource = isRevenue();
            AdManager::AdLog("AdManager", std::string(adType), "",
                             "MaxRevenue:" + DotValue::DecimalText(max) +
                                 "  IsRevenue:" + DotValue::DecimalText(ironSource));
            return max >= ironSource ? Network::Max : Network::IronSource;
        }
        // Reached for None, for a type without an entry, and for an undefined debug override. MAX
        // serves then, so the caller still gets a network.
        default:
            DebugUtils::LogError({std::string(kNoPlatform)});
            return Network::Max;
    }
}

}  // namespace

// The defaults go in first, so a show request that comes before the strategy reply already finds
// MAX for its type.
void AdManager::InitSdk() {
    DebugUtils::Log("AdManager", std::string("InitSdk"));
    ApplyDefaults();
    StartPreBid();
}

void AdManager::GetAdPlatform(const AFModel* model) {
    State& state = Run();
    if (state.isGetPlatform) return;
    state.isGetPlatform = true;
    DotManager::Instance().SendTga("ad_init_start", std::nullopt);
    // The check is scheduled before the request goes out, so a reply that never comes is still
    // caught after kCheckSeconds as kNotStarted.
    GlobalHandler::Instance().DelayTime(kCheckSeconds, CheckInit);
    // A missing model, a missing source and an empty source are treated alike and look up the
    // "Organic" entry.
    const bool known = model && model->media_source && !model->media_source->empty();
    std::string mediaSource = known ? *model->media_source : "Organic";
    CommHttpManager::GetTag(kPlatformTag,
                            [mediaSource = std::move(mediaSource)](std::optional<TagInfoStr> reply) {
                                if (const std::optional<int> error = ApplyStrategy(reply, mediaSource))
                                    ReportInitFailed(*error);
                                // Runs after a failed strategy too; the networks then start from
                                // the defaults.
                                InitOtherSdk();
                            });
}

void AdManager::SetAdPlatform(std::string_view adType, int serverValue) {
    State& state = Run();
    auto entry = state.adPlatformDic.find(adType);
    if (entry == state.adPlatformDic.end())
        entry = state.adPlatformDic.emplace(std::string(adType), AdStrategyPlatform::Max).first;
    AdStrategyPlatform choice = AdStrategyPlatform::Max;
    // An override of 0 counts as none. Any other number is taken without a range check, so 9 would
    // be stored as it stands and end up in the default case of Serving.
    if (const int override = ProfileMgr::GetInt(kTestPlatformKey + std::string(adType)); override != 0) {
        // Server values 1 to 5 are accepted. A 0 or a 6 is logged and leaves MAX as the choice.
        choice = static_cast<AdStrategyPlatform>(override);
    } else if (serverValue >= static_cast<int>(AdStrategyPlatform::Max) &&
               serverValue <= static_cast<int>(AdStrategyPlatform::IronSourceMax)) {
        choice = static_cast<AdStrategyPlatform>(serverValue);
    } else {
        DebugUtils::LogError({std::string("ad platform of ") + std::string(adType) +
                              " is wrong: " + std::to_string(serverValue) + ", MAX serves"});
    }
    entry->second = choice;
    switch (choice) {
        case AdStrategyPlatform::AdmobMax:
            // Both members must start, because Serving compares their revenues at the time of each
            // show.
            state.initPlatform.insert({AdStrategyPlatform::Admob, AdStrategyPlatform::Max});
            break;
        case AdStrategyPlatform::IronSourceMax:
            state.initPlatform.insert({AdStrategyPlatform::IronSource, AdStrategyPlatform::Max});
            break;
        case AdStrategyPlatform::None:
            break;
        default:
            state.initPlatform.insert(choice);
    }
}

void AdManager::InitOtherSdk() {
    State& state = Run();
    // The strategy reply is the caller here, and this guard keeps a second call from initialising
    // the SDKs again.
    if (state.isInitialized) return;
    state.isInitialized = true;
    const bool max = Starts(AdStrategyPlatform::Max);
    const bool adMob = Starts(AdStrategyPlatform::Admob);
    const bool ironSource = Starts(AdStrategyPlatform::IronSource);
    // The replacement ids are requested before any Init call below.
    if (max) MaxManager::GetReplaceID();
    if (adMob) AdmobAdMgr::GetReplaceID();
    // MAX always starts: it also carries the medium rectangle and the app-open ad.
    AdStrategyPlatform row = AdStrategyPlatform::None;
    // The test looks at the start set, not at single types: inter on MAX and rv on AdMob also give
    // AdmobMax here, although neither type is a pair. The row value is used only for the log line.
    if (adMob && max) {
        row = AdStrategyPlatform::AdmobMax;
        // MAX is started from AdMob's callback rather than next to it, so its start waits until
        // AdmobAdMgr runs that callback.
        AdmobAdMgr::Init([] { MaxManager::Init(true, false); });
    } else if (ironSource && max) {
        row = AdStrategyPlatform::IronSourceMax;
        MaxManager::Init(true, false);
        IsAdManager::Init();
    } else if (adMob) {
        row = AdStrategyPlatform::Admob;
        // The first argument is false when AdMob or ironSource starts without MAX in the strategy,
        // and true in the other branches.
        AdmobAdMgr::Init([] { MaxManager::Init(false, false); });
    } else if (max) {
        row = AdStrategyPlatform::Max;
        MaxManager::Init(true, false);
    } else if (ironSource) {
        row = AdStrategyPlatform::IronSource;
        MaxManager::Init(false, false);
        IsAdManager::Init();
    } else {
        DebugUtils::LogError({std::string("初始化平台为空!!!默认走MAX")});
        MaxManager::Init(true, false);
        return;
    }
    Log({std::string("初始化平台:") + Number(row)});
}

void AdManager::CheckInit() {
    State& state = Run();
    std::optional<int> error;
    bool fallBack = false;
    // The stages are tested from the earliest to the latest, and only the first problem found is
    // reported. When AdMob is in the start set its state alone is examined, even if MAX starts
    // beside it.
    if (state.initPlatform.empty()) {
        error = kNothingToStart;
        fallBack = true;
    } else if (!state.isInitialized) {
        error = kNotStarted;
        fallBack = true;
    } else if (Starts(AdStrategyPlatform::Admob)) {
        if (!AdmobAdMgr::IsConsentComplete()) {
            error = kAdMobConsentNotComplete;
        } else if (!AdmobAdMgr::IsObtainedID()) {
            error = kAdMobIdsNotObtained;
        } else if (!AdmobAdMgr::IsInitComplete()) {
            error = kAdMobNotComplete;
        }
        // Any AdMob failure abandons the strategy. The MAX failures below leave fallBack false,
        // since all-MAX is what the fallback would choose anyway; they are reported and looked at
        // again later.
        fallBack = error.has_value();
    } else if (Starts(AdStrategyPlatform::Max)) {
        if (!MaxManager::_isSdkInitialized) {
            error = kMaxSdkNotInitialized;
        } else if (!MaxManager::IsObtainedID()) {
            error = kMaxIdsNotObtained;
        } else if (!MaxManager::IsInitComplete()) {
            error = kMaxNotComplete;
        }
    }
    if (error) ReportInitFailed(*error);
    // Counts every check, including one that found nothing wrong, and must stay after the report
    // so that the report carries the earlier count.
    ++state.retryCount;
    // The next check is scheduled even after a check without errors. Falling back ends the chain,
    // because nothing is scheduled past this block.
    if (!fallBack) {
        GlobalHandler::Instance().DelayTime(kCheckSeconds, CheckInit);
        return;
    }
    DebugUtils::LogError({std::string("广告初始化检查失败，采用默认策略平台重试")});
    ApplyDefaults();
    // The only call that passes true as the second argument; it restarts MAX directly instead of
    // going through InitOtherSdk, whose once-only guard may already be set.
    MaxManager::Init(true, true);
}

AdStrategyPlatform AdManager::PlatformOf(std::string_view adType) {
    const auto& dic = Run().adPlatformDic;
    const auto it = dic.find(adType);
    return it == dic.end() ? AdStrategyPlatform::None : it->second;
}

// This refers to the live set, so its contents change when a strategy is applied or the defaults
// return. Copy it to keep a snapshot.
const std::set<AdStrategyPlatform>& AdManager::InitPlatforms() {
    return Run().initPlatform;
}

bool AdManager::IsInitialized() {
    return Run().isInitialized;
}

int AdManager::RetryCount() {
    return Run().retryCount;
}

void AdManager::ShowRv(const Reward& reward, RewardCallback callback) {
    // With the switch off the request ends silently and the callback is dropped, so a caller must
    // not wait for it.
    if (!IsShowAdSet) return;
    ShowRv1(reward, std::move(callback));
}

void AdManager::ShowRv1(const Reward& reward, RewardCallback callback) {
    switch (Serving(
        "rv", [] { return MaxRewardAd::Instance().CurrentHeightRevenue(); }, AdMobRewardAd::HighestRevenue,
        [] { return ISRewardAd::Instance().CurrentHeightRevenue; })) {
        case Network::Max:
            return MaxRewardAd::Instance().ShowRewardedAd(reward, std::move(callback));
        case Network::AdMob:
            return AdMobRewardAd::ShowRewardedAd(reward, std::move(callback));
        case Network::IronSource:
            return ISRewardAd::Instance().ShowAd(reward, std::move(callback));
    }
}

void AdManager::ShowInter(InterLocation location, InterCallback callback) {
    // Refusal answers the callback at once and in the same call, so a caller's continuation can
    // run before ShowInter returns.
    if (!IsPlayOpenAds() || !IsShowAdSet || !IsShowInterAd()) {
        if (callback) callback(false);
        return;
    }
    ShowInter1(location, std::move(callback));
}

void AdManager::ShowInter1(InterLocation location, InterCallback callback) {
    // Set before the network is chosen, so it records a request and not an ad that was seen. The
    // debug entry ShowInterDirect sets it as well.
    IsPlayedInter = true;
    switch (Serving(
        "inter", [] { return MaxInterAd::Instance().CurrentHeightRevenue(); }, AdMobInterAd::HighestRevenue,
        [] { return ISInterAd::Instance().CurrentHeightRevenue; })) {
        case Network::Max:
            return MaxInterAd::Instance().ShowInterstitial(location, std::move(callback));
        case Network::AdMob:
            return AdMobInterAd::ShowInterAd(location, std::move(callback));
        case Network::IronSource:
            return ISInterAd::Instance().ShowAd(location, std::move(callback));
    }
}

bool AdManager::IsShowInterAd() {
    const int level = CommHttpManager::CurrentLevel();
    const ::RadicalAdConfig& radical = RadicalAdMgr::RadicalAdConfig();
    // An open extra-placement configuration with a positive level decides alone and the remote
    // rules below are not read. With InterOpenLevel 10, level 9 is refused and level 10 allowed.
    if (radical.IsOpen && radical.InterOpenLevel > 0) return level >= radical.InterOpenLevel;
    const AdConfig& ads = DataManager::CommConfig().adsconfig;
    // Without a Ctrl value either condition is enough: with ByDay 3 and ByLevel 5, a player on
    // login day 1 passes from level 5, and one on day 3 passes at any level.
    if (ads.Ctrl.empty()) return DataManager::LoginDays() >= ads.ByDay || level >= ads.ByLevel;
    if (ads.Ctrl == "ByLevel") return level >= ads.ByLevel;
    if (ads.Ctrl == "ByDay") return DataManager::LoginDays() >= ads.ByDay;
    if (ads.Ctrl == "ByStart") return DataManager::LoginCount() >= ads.ByStart;
    // A Ctrl value that matches none of the names above sets no limit.
    return true;
}

bool AdManager::IsPlayOpenAds() {
    int& cache = Run().noAdsBought;
    // A preference that was never saved reads as kAdsOn, so ads show until SetIsPlayOpenAds(false)
    // is called.
    if (cache == 0) cache = ProfileMgr::GetInt(kNoAdsKey, kAdsOn);
    return cache == kAdsOn;
}

void AdManager::SetIsPlayOpenAds(bool on) {
    // The cached value is changed together with the preference; otherwise IsPlayOpenAds would keep
    // its old answer for the rest of the run. The analytics property has the opposite sense, so on
    // = false sends true.
    Run().noAdsBought = on ? kAdsOn : kAdsRemoved;
    ProfileMgr::SaveInt(kNoAdsKey, Run().noAdsBought);
    DotManager::Instance().UserSet("user_remove_ad", !on);
}

bool AdManager::IsCloseAdLog() {
    return ProfileMgr::GetBoolean("IsCloseAdLog", false);
}

void AdManager::SetIsCloseAdLog(bool closed) {
    ProfileMgr::SaveBoolean("IsCloseAdLog", closed);
}

// Goes to MAX without asking Serving. The strategy's "mrec" value therefore affects the start set
// and the reported platform, but not who draws the rectangle.
void AdManager::ShowMREC(MrecLocation location) {
    if (!IsShowAdSet) return;
    MaxMRECsAd::Instance().ShowMREC(location);
}

void AdManager::CloseMREC() {
    MaxMRECsAd::Instance().CloseMREC();
}

void AdManager::ShowBanner() {
    if (!IsPlayOpenAds() || !IsShowAdSet || !DataManager::CommConfig().isBannerShow) return;
    switch (Serving(
        "banner", [] { return MaxBannerAd::Instance().CurrentHeightRevenue; }, AdMobBannerAd::HighestRevenue,
        [] { return ISBannerAd::CurrentHeightRevenue; })) {
        case Network::Max:
            return MaxBannerAd::Instance().ShowBanner();
        case Network::AdMob:
            return AdMobBannerAd::ShowBannerAd("");
        case Network::IronSource:
            return ISBannerAd::ShowBanner();
    }
}

void AdManager::HideBanner() {
    const AdStrategyPlatform platform = PlatformOf("banner");
    AdLog("AdManager", "banner", "", "HideBanner AdPlatform:" + Number(platform));
    switch (platform) {
        case AdStrategyPlatform::Max:
            return MaxBannerAd::Instance().HideBanner();
        case AdStrategyPlatform::Admob:
            return AdMobBannerAd::HideBannerAd();
        case AdStrategyPlatform::IronSource:
            return ISBannerAd::HideBanner();
        // For a pair both banners are hidden: the revenues may have changed since ShowBanner, so
        // asking Serving again could name the network that is not on screen.
        case AdStrategyPlatform::AdmobMax:
            MaxBannerAd::Instance().HideBanner();
            return AdMobBannerAd::HideBannerAd();
        case AdStrategyPlatform::IronSourceMax:
            MaxBannerAd::Instance().HideBanner();
            return ISBannerAd::HideBanner();
        default:
            DebugUtils::LogError({std::string(kNoPlatform)});
            return MaxBannerAd::Instance().HideBanner();
    }
}

void AdManager::DestroyBanner() {
    MaxBannerAd::Instance().DestroyBanner();
}

float AdManager::BannerHeight() {
    return platform::MaxSdk::Current().BannerHeight();
}

// A pair counts for both members: a type on AdmobMax is true for "Max" and for "AdMob" and false
// for "IronSource". The names are case-sensitive, and an unknown one gives false.
bool AdManager::IsAdTypeOpen(std::string_view adType, std::string_view network) {
    const auto& dic = Run().adPlatformDic;
    const auto it = dic.find(adType);
    if (it == dic.end()) return false;
    using P = AdStrategyPlatform;
    const P platform = it->second;
    if (network == "Max")
        return platform == P::Max || platform == P::AdmobMax || platform == P::IronSourceMax;
    if (network == "AdMob") return platform == P::Admob || platform == P::AdmobMax;
    if (network == "IronSource") return platform == P::IronSource || platform == P::IronSourceMax;
    return false;
}

bool AdManager::IsAdPlatformOpen(AdStrategyPlatform platform) {
    return Starts(platform);
}

void AdManager::TryReportInitComplete() {
    // Only MAX and AdMob are waited for. When both start, the call made while one is still
    // incomplete returns here, and a later one sends the event.
    if (Starts(AdStrategyPlatform::Max) && !MaxManager::IsInitComplete()) return;
    if (Starts(AdStrategyPlatform::Admob) && !AdmobAdMgr::IsInitComplete()) return;
    DotManager::Instance().SendTga("ad_init_success",
                                   DotManager::EventValues{
                                       {"inter_platform", static_cast<int>(PlatformOf("inter"))},
                                       {"rv_platform", static_cast<int>(PlatformOf("rv"))},
                                       {"banner_platform", static_cast<int>(PlatformOf("banner"))},
                                       {"mrec_platform", static_cast<int>(PlatformOf("mrec"))},
                                       {"retry_count", Run().retryCount},
                                   });
}

// AdLog("Amazon", "sdk", "Init", ...) gives the heading "广告-Amazon-sdk-Init"; an empty location
// leaves the last dash in place.
void AdManager::AdLog(const std::string& network, const std::string& adType, const std::string& location,
                      const std::string& msg) {
    DebugUtils::Log(platform::Color{0, 1, 1, 1},
                    {"广告-" + network + "-" + adType + "-" + location, "Msg==>" + msg});
}

void AdManager::Log(const std::vector<std::any>& args) {
    DebugUtils::Log(platform::Color{1, 0, 1, 1}, args);
}

void AdManager::Install() {
    AdServices& ads = ServiceSlot<AdServices>::Members();
    ads.ShowRv = ShowRv;
    ads.ShowInter = ShowInter;
    ads.ShowMREC = ShowMREC;
    ads.CloseMREC = CloseMREC;
    ads.IsMrecReady = [] { return MaxMRECsAd::Instance().IsReady; };
    ads.ShowBanner = ShowBanner;
    ads.HideBanner = HideBanner;
    ads.IsOpenWinAd = RadicalAdMgr::IsOpenWinAd;
    ads.IsOpenLoseAd = RadicalAdMgr::IsOpenLoseAd;
    ads.OpenExitUI = RadicalAdMgr::OpenExitUI;
    ads.OpenAppUI = RadicalAdMgr::OpenAppUI;
    ads.DisconnectedCheck = RadicalAdMgr::DisconnectedCheck;
    ads.ShowAppOpenIfReady = [](OpenLocation location, AdServices::Continuation next) {
        MaxAppOpenAd::Instance().ShowAdIfReady(location, std::move(next));
    };
    ads.IsAppOpenShowing = [] { return MaxAppOpenAd::Instance().isShowIng; };
    ads.ClearAppOpenShowing = [] { MaxAppOpenAd::Instance().isShowIng = false; };
    ads.InitSdk = [] { InitSdk(); };
    ads.GetRadicalAdConfig = RadicalAdMgr::GetRadicalAdConfig;

    // The lambda selects the overload that takes a model; the one without parameters does nothing.
    AFManager::conversionReceiver = [](const AFModel& model) { GetAdPlatform(&model); };
    MyUtilities::CountrySourceMembers().MaxCountry = [] {
        // While MAX is outside the start set the country is an empty string and MaxManager is not
        // asked.
        return IsAdPlatformOpen(AdStrategyPlatform::Max) ? MaxManager::SdkCountryCode() : std::string();
    };

    GamePlayCtr::Services& level = ServiceSlot<GamePlayCtr::Services>::Members();
    // MapWait keeps its own location, and every other place is reported as StartLevel.
    level.ShowInter = [](GamePlayCtr::InterPlace place, std::function<void(bool)> done) {
        ShowInter(
            place == GamePlayCtr::InterPlace::MapWait ? InterLocation::MapWait : InterLocation::StartLevel,
            std::move(done));
    };

    PanelGame::Services& panel = ServiceSlot<PanelGame::Services>::Members();
    panel.BannerHeight = BannerHeight;
    panel.ShowBanner = ShowBanner;
    panel.ShowInter = [](bool won) {
        // A null callback becomes an empty std::function, which ShowInter tests before calling.
        ShowInter(won ? InterLocation::OpenWin : InterLocation::OpenLose, nullptr);
    };

    FlowServices& flow = ServiceSlot<FlowServices>::Members();
    flow.DisconnectedCheck = RadicalAdMgr::DisconnectedCheck;
    flow.ShowHomeStayInter = [] { ShowInter(InterLocation::HomeStay, nullptr); };

    DebugAdServices& debug = ServiceSlot<DebugAdServices>::Members();
    debug.IsShowAd = [] { return IsShowAdSet; };
    debug.SetIsShowAd = [](bool on) { IsShowAdSet = on; };
    debug.IsPubMaticTestMode = [] { return IsPubMaticTestMode; };
    debug.SetIsPubMaticTestMode = [](bool on) { IsPubMaticTestMode = on; };
    debug.IsShowMaxDebug = MaxManager::IsShowMaxDebug;
    debug.SetIsShowMaxDebug = MaxManager::SetIsShowMaxDebug;
    debug.TestPlatform = [](std::string_view adType) {
        return ProfileMgr::GetInt(kTestPlatformKey + std::string(adType));
    };
    // Only the preference is written. SetAdPlatform reads it when a strategy is applied, so a
    // change made after that counts from the next run; saving 0 removes the override.
    debug.SetTestPlatform = [](std::string_view adType, int platform) {
        ProfileMgr::SaveInt(kTestPlatformKey + std::string(adType), platform);
    };
    // By value: AdStrategyPlatform.
    debug.PlatformNames = [] {
        return std::vector<std::string>{"None", "Max", "IronSource", "Admob", "AdmobMax", "IronSourceMax"};
    };
    // The direct entries skip the switch, the removed-ads state and the pacing, so the debug
    // options can request an ad when the gates would refuse it.
    debug.ShowRvDirect = ShowRv1;
    debug.ShowInterDirect = ShowInter1;
    debug.DestroyBanner = DestroyBanner;
    debug.OpenAdInspector = AdmobAdMgr::OpenAdInspector;
    debug.FormatToDecimal = MaxConfig::FormatToDecimal;
}
