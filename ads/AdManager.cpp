#include "ads/AdManager.h"

#include <map>
#include <string>
#include <utility>

#include "ads/MaxAppOpenAd.h"
#include "ads/MaxInterAd.h"
#include "ads/MaxMRECsAd.h"
#include "ads/MaxManager.h"
#include "ads/MaxRewardAd.h"
#include "ads/RadicalAdMgr.h"
#include "data/analytics/DotManager.h"
#include "data/backend/CommHttpManager.h"
#include "data/player/DataManager.h"
#include "data/player/PlayerStateKeys.h"
#include "framework/core/DebugUtils.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/MyUtilities.h"
#include "framework/core/ProfileMgr.h"
#include "framework/core/ServiceSlot.h"
#include "platform/sdk/MaxSdk.h"
#include "play/FlowServices.h"
#include "play/GamePlayCtr.h"
#include "screens/PanelGame.h"

namespace {

constexpr const char* kNoPlatform = "策略平台为空!!!";
constexpr int kAdsRemoved = 2;

std::map<std::string, AdStrategyPlatform, std::less<>>& Strategy() {
    static std::map<std::string, AdStrategyPlatform, std::less<>> strategy;
    return strategy;
}

// Every ad type is served by MAX here; a type without a network says so first, as the strategy does.
void Route(const char* adType) {
    const AdStrategyPlatform platform = AdManager::PlatformOf(adType);
    if (platform == AdStrategyPlatform::None) DebugUtils::LogError({std::string(kNoPlatform)});
}

// The interstitial-show report: the day's counter is read once per shown interstitial, the second of a
// day is reported, and the shows are counted.
void ReportInterShow() {
    if (DataManager::ShowInterNumByDay() == 2) DotManager::Instance().sendEvent("inter2_show");
    const std::string_view key = PlayerStateKeys::KEY_SHOW_INTER_NUM;
    ProfileMgr::SaveInt(key, ProfileMgr::GetInt(key) + 1);
}

}  // namespace

AdStrategyPlatform AdManager::PlatformOf(const char* adType) {
    const auto it = Strategy().find(adType);
    return it == Strategy().end() ? AdStrategyPlatform::None : it->second;
}

void AdManager::InitSdk() {
    DebugUtils::Log("AdManager", std::string("InitSdk"));
    for (const char* type : {"rv", "inter", "banner", "mrec"}) Strategy()[type] = AdStrategyPlatform::Max;
    GetAdPlatform();
}

void AdManager::GetAdPlatform() {
    MaxManager::Init(true, false);
    MaxManager::GetReplaceID();
}

bool AdManager::IsAdTypeOpen(std::string_view network, std::string_view adType) {
    const AdStrategyPlatform platform = PlatformOf(std::string(adType).c_str());
    if (network == "Max") {
        return platform == AdStrategyPlatform::Max || platform == AdStrategyPlatform::AdmobMax ||
               platform == AdStrategyPlatform::IronSourceMax;
    }
    return false;
}

void AdManager::TryReportInitComplete() {}

void AdManager::AdLog(std::string_view network, std::string_view adType, std::string_view step,
                      std::string_view message) {
    DebugUtils::Log("广告-" + std::string(network) + "-" + std::string(adType) + "-" + std::string(step),
                    "Msg==>" + std::string(message));
}

void AdManager::ShowRv(const Reward& reward, RewardCallback callback) {
    if (!IsShowAdSet) return;
    ShowRv1(reward, std::move(callback));
}

void AdManager::ShowRv1(const Reward& reward, RewardCallback callback) {
    Route("rv");
    MaxRewardAd::Instance().ShowRewardedAd(reward, std::move(callback));
}

void AdManager::ShowInter(InterLocation location, InterCallback callback) {
    if (!IsPlayOpenAds() || !IsShowAdSet || !IsShowInterAd()) {
        if (callback) callback(false);
        return;
    }
    ShowInter1(location, std::move(callback));
}

void AdManager::ShowInter1(InterLocation location, InterCallback callback) {
    IsPlayedInter = true;
    Route("inter");
    MaxInterAd::Instance().ShowInterstitial(location, [callback = std::move(callback)](bool shown) {
        if (shown) ReportInterShow();
        if (callback) callback(shown);
    });
}

bool AdManager::IsShowInterAd() {
    const int level = CommHttpManager::CurrentLevel();
    const ::RadicalAdConfig& radical = RadicalAdMgr::RadicalAdConfig();
    if (radical.IsOpen && radical.InterOpenLevel > 0) return level >= radical.InterOpenLevel;
    const AdConfig& ads = DataManager::CommConfig().adsconfig;
    if (ads.Ctrl.empty()) return DataManager::LoginDays() >= ads.ByDay || level >= ads.ByLevel;
    if (ads.Ctrl == "ByLevel") return level >= ads.ByLevel;
    if (ads.Ctrl == "ByDay") return DataManager::LoginDays() >= ads.ByDay;
    if (ads.Ctrl == "ByStart") return DataManager::LoginCount() >= ads.ByStart;
    return true;
}

bool AdManager::IsPlayOpenAds() {
    return ProfileMgr::GetInt("NoAdsBought", 1) != kAdsRemoved;
}

void AdManager::ShowMREC(MrecLocation location) {
    if (!IsShowAdSet) return;
    MaxMRECsAd::ShowMREC(location);
}

void AdManager::CloseMREC() {
    MaxMRECsAd::CloseMREC();
}

void AdManager::ShowBanner() {
    if (!IsPlayOpenAds() || !IsShowAdSet || !DataManager::CommConfig().isBannerShow) return;
    Route("banner");
    platform::MaxSdk::Current().ShowBanner();
}

void AdManager::HideBanner() {
    Route("banner");
    platform::MaxSdk::Current().HideBanner();
}

void AdManager::DestroyBanner() {
    platform::MaxSdk::Current().DestroyBanner();
}

float AdManager::BannerHeight() {
    return platform::MaxSdk::Current().BannerHeight();
}

void AdManager::Install() {
    AdServices& ads = ServiceSlot<AdServices>::Members();
    ads.ShowRv = ShowRv;
    ads.ShowInter = ShowInter;
    ads.ShowMREC = ShowMREC;
    ads.CloseMREC = CloseMREC;
    ads.IsMrecReady = MaxMRECsAd::IsReady;
    ads.ShowBanner = ShowBanner;
    ads.HideBanner = HideBanner;
    ads.IsOpenWinAd = RadicalAdMgr::IsOpenWinAd;
    ads.IsOpenLoseAd = RadicalAdMgr::IsOpenLoseAd;
    ads.OpenExitUI = RadicalAdMgr::OpenExitUI;
    ads.OpenAppUI = RadicalAdMgr::OpenAppUI;
    ads.DisconnectedCheck = RadicalAdMgr::DisconnectedCheck;
    ads.ShowAppOpenIfReady = MaxAppOpenAd::ShowAdIfReady;
    ads.IsAppOpenShowing = [] { return MaxAppOpenAd::isShowIng; };
    ads.ClearAppOpenShowing = [] { MaxAppOpenAd::isShowIng = false; };
    ads.InitSdk = InitSdk;
    ads.GetRadicalAdConfig = RadicalAdMgr::GetRadicalAdConfig;

    MyUtilities::CountrySources countries = MyUtilities::countrySources();
    countries.MaxCountry = MaxManager::CountryCode;
    MyUtilities::SetCountrySources(std::move(countries));

    GamePlayCtr::Services& level = ServiceSlot<GamePlayCtr::Services>::Members();
    level.ShowInter = [](GamePlayCtr::InterPlace place, std::function<void(bool)> done) {
        ShowInter(
            place == GamePlayCtr::InterPlace::MapWait ? InterLocation::MapWait : InterLocation::StartLevel,
            std::move(done));
    };

    PanelGame::Services& panel = ServiceSlot<PanelGame::Services>::Members();
    panel.BannerHeight = BannerHeight;
    panel.ShowBanner = ShowBanner;
    panel.ShowInter = [](bool won) {
        ShowInter(won ? InterLocation::OpenWin : InterLocation::OpenLose, nullptr);
    };

    FlowServices& flow = ServiceSlot<FlowServices>::Members();
    flow.DisconnectedCheck = RadicalAdMgr::DisconnectedCheck;
    flow.ShowHomeStayInter = [] { ShowInter(InterLocation::HomeStay, nullptr); };
}
