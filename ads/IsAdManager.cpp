/*
 * Drives IronSource's interstitial, rewarded video and banner from the SDK's events. Init hooks
 * the start-up event, whose handler calls LoadAds, and that runs the Init of each open type, which
 * registers the type's handlers before it asks for the first load. From then on the handlers ask
 * for further loads, while ShowAd or ShowBanner puts an ad up. A full-screen show request leaves
 * its location and its callback or reward in the type's fields, where the later events read them
 * to report and to answer.
 */
#include "ads/IsAdManager.h"

#include <utility>
#include <vector>

#include "ads/AdManager.h"
#include "ads/MaxConfig.h"
#include "ads/UnitPool.h"
#include "data/analytics/DotSend.h"
#include "data/backend/Config.h"
#include "data/player/DataManager.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/TimeUtils.h"
#include "framework/text/LanguageManager.h"
#include "platform/loop/Engine.h"
#include "platform/scene/BindTo.h"
#include "platform/sdk/IronSourceSdk.h"
#include "shell/ThirdPluginManager.h"

namespace {

using platform::IronSourceSdk;
using AdInfo = IronSourceSdk::AdInfo;

// Goes to the strategy check IsAdTypeOpen as well as into logs and reports, so changing it changes
// more than a label.
constexpr const char* kNetwork = "IronSource";
constexpr int kNoVideoText = 1044;

IronSourceSdk& Sdk() {
    return IronSourceSdk::Current();
}

void Log(const std::string& adType, const std::string& location, const std::string& msg) {
    AdManager::AdLog(kNetwork, adType, location, msg);
}

void NoVideoToast() {
    ThirdPluginManager::ShowToast(LanguageManager::GetStr(kNoVideoText));
}

int64_t Now() {
    return TimeUtils::GetNowUnixTime();
}

// Seconds since the previous show request (0 before the first), remembering this one.
int NeedShowInterval(int64_t& lastNeedShowTime) {
    const int64_t now = Now();
    // Zero doubles as the mark for no earlier request. With the last request at 1000 and now at
    // 1030 the result is 30, and 1030 is kept.
    const int interval = lastNeedShowTime != 0 ? static_cast<int>(now - lastNeedShowTime) : 0;
    lastNeedShowTime = now;
    return interval;
}

// The back-off before the reload after `attempt` failures in a row, as MAX waits.
double RetrySeconds(int attempt) {
    return UnitPoolRules::MaxBackOff(attempt);
}

// One load asked of the SDK, its start noted and reported.
void RequestLoad(void (IronSourceSdk::*load)(), std::string_view location, const char* adType,
                 int64_t& loadStart) {
    (Sdk().*load)();
    loadStart = Now();
    DotSend::AdRequest(location, adType, "", kNetwork);
}

// The auction id fills the places where the MAX classes pass the unit id and the creative id, and
// the instance id that of the network placement. A revenue the SDK did not give is reported as 0.
void Loaded(const std::string& location, const char* adType, const AdInfo& info, int64_t loadStart) {
    DotSend::AdLoaded(location, adType, info.auctionId, kNetwork, loadStart, info.adNetwork,
                      info.revenue.value_or(0), info.auctionId, info.instanceId, "");
}

}  // namespace

void IsAdManager::Init() {
    Log("sdk", "Init", "Start Init IronSource");
    IronSourceSdk& sdk = Sdk();
    // Set before sdk.Init below, so the completion event finds its handler.
    sdk.onInitComplete = [] {
        Log("sdk", "Init", "SdkInitializationCompletedEvent");
        IsInitSuccess = true;
        LoadAds();
    };
    sdk.onImpressionData = [](const platform::IronSourceImpression& impression) {
        Log("ilrd", impression.Placement.value_or(""),
            "auction:" + impression.AuctionId.value_or("") + " network:" + impression.AdNetwork.value_or(""));
        MaxConfig::sendIlrd(impression);
    };
    sdk.SetMetaData("is_test_suite", "enable");
    sdk.ValidateIntegration();
    sdk.Init(Config::IronSourceAppKey(), {"REWARDED_VIDEO", "INTERSTITIAL", "BANNER"});
}

void IsAdManager::LoadAds() {
    // A repeated start-up event would otherwise register the handlers again and ask for further
    // loads.
    if (_isLoaded) return;
    _isLoaded = true;
    if (AdManager::IsAdTypeOpen("inter", kNetwork)) ISInterAd::Instance().Init();
    if (AdManager::IsAdTypeOpen("banner", kNetwork)) ISBannerAd::Init();
    if (AdManager::IsAdTypeOpen("rv", kNetwork)) ISRewardAd::Instance().Init();
}

void IsAdManager::OpenTest() {
    Sdk().LaunchTestSuite();
}

// Clears static fields. What the ISInterAd and ISRewardAd instances hold, such as a waiting
// callback or a retry count, is not touched here.
void IsAdManager::Reset() {
    IsInitSuccess = false;
    _isLoaded = false;
    ISInterAd::LoadStartTime = ISInterAd::_LastNeedShowTime = 0;
    ISRewardAd::LoadStartTime = ISRewardAd::_LastNeedShowTime = 0;
    ISBannerAd::LoadCount = 0;
    ISBannerAd::CurrentHeightRevenue = 0;
    ISBannerAd::LoadStartTime = 0;
}

void ISInterAd::Init() {
    IronSourceSdk::InterstitialEvents& events = Sdk().interstitialEvents;
    events.ready = platform::BindTo<const AdInfo&>(*this, [this](const AdInfo& info) {
        Log("inter", ad_location, "InterstitialOnAdReadyEvent");
        interstitialRetryAttempt = 0;
        CurrentHeightRevenue = info.revenue.value_or(0);
        Loaded(ad_location, "inter", info, LoadStartTime);
    });
    events.loadFailed = platform::BindTo<int>(*this, [this](int code) {
        // The count is passed before it goes up: the first failure after a ready ad waits
        // MaxBackOff(0), the second MaxBackOff(1).
        const double delay = RetrySeconds(interstitialRetryAttempt++);
        Log("inter", ad_location, "InterstitialOnAdLoadFailed code:" + std::to_string(code));
        // ad_location is read when the timer fires, so a show request made during the wait changes
        // the location reported. LoadAd then asks for nothing if an ad has become ready meanwhile.
        platform::Engine::Current().timers().After(delay, *this,
                                                   [this] { LoadAd(ad_location + "_ReLoadAd"); });
        FailErrorCode = code;
        DotSend::AdLoadFailed(ad_location, "inter", code, "", kNetwork, LoadStartTime);
    });
    events.opened = platform::BindTo<const AdInfo&>(*this, [this](const AdInfo& info) {
        DotSend::AdDisPlayed(ad_location, "inter", info.auctionId, kNetwork, info.instanceId);
    });
    events.clicked = platform::BindTo<const AdInfo&>(*this, [this](const AdInfo& info) {
        DotSend::InterClick(ad_location, info.auctionId, kNetwork, info.instanceId);
    });
    events.showSucceeded = platform::BindTo<const AdInfo&>(
        *this, [this](const AdInfo&) { Log("inter", ad_location, "InterstitialOnAdShowSucceededEvent"); });
    events.showFailed = platform::BindTo<int, const AdInfo&>(*this, [this](int code, const AdInfo& info) {
        Log("inter", ad_location, "InterstitialOnAdShowFailedEvent code:" + std::to_string(code));
        LoadAd(ad_location + "_InterstitialOnAdShowFailedEvent");
        FailErrorCode = code;
        DotSend::AdDisplayFailed(ad_location, "inter", code, info.auctionId, kNetwork);
        // Emptied before it is called, so a callback that asks for a new show can store its own
        // CloseAction without losing it.
        if (Continuation action = std::exchange(CloseAction, nullptr)) action(false);
    });
    events.closed = platform::BindTo<const AdInfo&>(*this, [this](const AdInfo& info) {
        Log("inter", ad_location, "InterstitialOnAdClosedEvent");
        LoadAd(ad_location + "_InterstitialOnAdClosedEvent");
        if (Continuation action = std::exchange(CloseAction, nullptr)) action(true);
        DotSend::InterTime(ad_location, info.auctionId, kNetwork);
    });
    LoadAd("AdInit");
}

void ISInterAd::LoadAd(std::string_view location) {
    // With an ad ready, neither the start time nor a request report is written, so LoadStartTime
    // stays that of the last load really asked for.
    if (Sdk().IsInterstitialReady()) return;
    RequestLoad(&IronSourceSdk::LoadInterstitial, location, "inter", LoadStartTime);
}

void ISInterAd::ShowAd(InterLocation location, Continuation callback) {
    // Changed first, so events and reports from here on carry the new location, including those
    // for an ad already on screen.
    ad_location = std::string(ToString(location));
    // The request this one replaces is answered, so that every request hears back once.
    Continuation replaced = std::exchange(CloseAction, std::move(callback));
    if (replaced) replaced(false);
    DotSend::AdNeedShow(ad_location, "inter", kNetwork, NeedShowInterval(_LastNeedShowTime));
    IronSourceSdk& sdk = Sdk();
    if (sdk.IsInterstitialReady()) {
        // CloseAction stays set on this path; the closed or showFailed handler answers it.
        Log("inter", ad_location, "ShowInterstitial");
        sdk.ShowInterstitial();
        DotSend::InterShow(ad_location, "", kNetwork);
        return;
    }
    Log("inter", ad_location, "no ready ad");
    // Asked for now so that a later request may find an ad; this one is answered with false below.
    LoadAd(ad_location + "_LoadAd");
    if (Continuation action = std::exchange(CloseAction, nullptr)) action(false);
}

void ISRewardAd::Init() {
    IronSourceSdk::RewardedEvents& events = Sdk().rewardedEvents;
    events.opened = platform::BindTo<const AdInfo&>(*this, [this](const AdInfo& info) {
        DotSend::AdDisPlayed(ad_location, "rv", info.auctionId, kNetwork, info.instanceId);
    });
    events.closed = platform::BindTo<const AdInfo&>(*this, [this](const AdInfo&) {
        Log("rv", ad_location, "RewardedVideoOnAdClosedEvent");
        LoadAd(ad_location + "_RewardedVideoOnAdClosedEvent");
        // The request in Reward is left in place, so a reward event that arrives after this close
        // still pays.
        if (!_isReward) NoVideoToast();
        _isReward = false;
    });
    events.available = platform::BindTo<const AdInfo&>(*this, [this](const AdInfo& info) {
        rewardedRetryAttempt = 0;
        CurrentHeightRevenue = info.revenue.value_or(0);
        Loaded(ad_location, "rv", info, LoadStartTime);
    });
    // This event brings no error code, so -1 is reported. The retry count works as for the
    // interstitial: 0 at the first failure after an available video, then 1, 2 and so on.
    events.unavailable = platform::BindTo<>(*this, [this] {
        const double delay = RetrySeconds(rewardedRetryAttempt++);
        Log("rv", ad_location, "RewardedVideoOnAdUnavailable");
        platform::Engine::Current().timers().After(delay, *this,
                                                   [this] { LoadAd(ad_location + "_ReLoadRv"); });
        DotSend::AdLoadFailed(ad_location, "rv", -1, "", kNetwork, LoadStartTime);
    });
    events.showFailed = platform::BindTo<int, const AdInfo&>(*this, [this](int code, const AdInfo& info) {
        Log("rv", ad_location, "RewardedVideoOnAdShowFailedEvent code:" + std::to_string(code));
        LoadAd(ad_location + "_RewardedVideoOnAdShowFailedEvent");
        FailErrorCode = code;
        // Reward and receiveRewardAction are left as they are; the next ShowAd overwrites both.
        NoVideoToast();
        DotSend::AdDisplayFailed(ad_location, "rv", code, info.auctionId, kNetwork);
    });
    events.rewarded = platform::BindTo<const AdInfo&>(*this, [this](const AdInfo&) {
        Log("rv", ad_location, "RewardedVideoOnAdRewardedEvent");
        // The request is paid once: a repeated event finds none.
        if (std::optional<::Reward> paid = std::exchange(Reward, std::nullopt)) {
            // Raised before the callback and MSG_REWARD, so both already see the new index.
            DataManager::SetSkinShowIndex(DataManager::SkinShowIndex() + 1);
            // The reward now sits in the local paid and the action is emptied first, so a callback
            // that starts another ShowAd sets fresh values while the message still carries this
            // reward.
            if (auto action = std::exchange(receiveRewardAction, nullptr)) action(*paid);
            MsgDispatcher::SendMsg(this, MsgName::MSG_REWARD, {*paid});
        }
        // Set for a repeated event too; the closed handler reads it to skip the toast and then
        // clears it.
        _isReward = true;
    });
    events.clicked = platform::BindTo<const AdInfo&>(*this, [this](const AdInfo& info) {
        DotSend::RvClick(ad_location, info.auctionId, kNetwork, info.instanceId);
    });
    LoadAd("AdInit");
}

void ISRewardAd::LoadAd(std::string_view location) {
    if (Sdk().IsRewardedVideoAvailable()) return;
    RequestLoad(&IronSourceSdk::LoadRewardedVideo, location, "rv", LoadStartTime);
}

void ISRewardAd::ShowAd(const ::Reward& reward, AdServices::RewardCallback callback) {
    // Unlike the interstitial, a request still waiting here is overwritten without its callback
    // being called.
    Reward = reward;
    // A reward that came after the previous close must not count for this show.
    _isReward = false;
    ad_location = std::string(ToString(reward.Label));
    receiveRewardAction = std::move(callback);
    // Kept in a variable because NeedShowInterval also moves the stored time: a second call for
    // the report at the end would give about 0.
    const int interval = NeedShowInterval(_LastNeedShowTime);
    DotSend::AdNeedShow(ad_location, "rv", kNetwork, interval);
    IronSourceSdk& sdk = Sdk();
    if (sdk.IsRewardedVideoAvailable()) {
        Log("rv", ad_location, "ShowRewardedVideo");
        sdk.ShowRewardedVideo();
        DotSend::RvShow(ad_location, "", kNetwork);
        return;
    }
    Log("rv", ad_location, "no available video");
    LoadAd(ad_location + "_Adloaded");
    NoVideoToast();
    DotSend::AdNotFilled(ad_location, "rv", -1, kNetwork, interval, "ISRewardAd");
}

// The handlers capture nothing and work on static fields, so they need no object to outlive them.
void ISBannerAd::Init() {
    IronSourceSdk::BannerEvents& events = Sdk().bannerEvents;
    events.loaded = [](const AdInfo& info) {
        Log("banner", "", "BannerOnAdLoadedEvent");
        LoadCount = 0;
        CurrentHeightRevenue = info.revenue.value_or(0);
        Loaded("", "banner", info, LoadStartTime);
    };
    // LoadCount is the retry count here: 0 for the first failure after a loaded banner, one more
    // for each that follows.
    events.loadFailed = [](int code) {
        Log("banner", "", "BannerOnAdLoadFailedEvent code:" + std::to_string(code));
        DotSend::AdLoadFailed("", "banner", code, "", kNetwork, LoadStartTime);
        // Static, as the banner is: the timer goes with the engine.
        platform::Engine::Current().timers().After(RetrySeconds(LoadCount++), platform::kUnbound, LoadBanner);
    };
    events.clicked = [](const AdInfo& info) {
        DotSend::AdClick("", "banner", info.auctionId, kNetwork, info.instanceId);
    };
    events.screenPresented = [](const AdInfo&) { Log("banner", "", "BannerOnAdScreenPresentedEvent"); };
    events.screenDismissed = [](const AdInfo&) { Log("banner", "", "BannerOnAdScreenDismissedEvent"); };
    events.leftApplication = [](const AdInfo&) { Log("banner", "", "BannerOnAdLeftApplicationEvent"); };
    LoadBanner();
    HideBanner();
}

void ISBannerAd::LoadBanner() {
    // The first load and the retries both pass here, so the time belongs to the latest one. Unlike
    // RequestLoad, this sends no AdRequest report.
    LoadStartTime = Now();
    Sdk().LoadBanner();
}

void ISBannerAd::ShowBanner() {
    // With the switch off the call is dropped and this class does not remember it, so the banner
    // needs a new ShowBanner once the switch is on.
    if (!AdManager::IsShowAdSet) return;
    Log("banner", "", "ShowBanner");
    Sdk().DisplayBanner();
}

void ISBannerAd::HideBanner() {
    Sdk().HideBanner();
}
