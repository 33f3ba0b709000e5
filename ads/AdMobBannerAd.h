#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/core/Singleton.h"
#include "platform/scene/Ref.h"
#include "platform/sdk/AdImpressions.h"

class AdMobBannerAd;

// One AdMob banner unit: its view at the bottom of the screen, loaded hidden unless a show waits.
// Up to three failed loads in a row are retried after 30, 60 and 90 s; then it stays empty this run.
class AdMobBannerSingle : public platform::Living {
  public:
    static constexpr int kMaxRetries = 3;
    static constexpr double kRetryStepSeconds = 30;

    AdMobBannerSingle(AdMobBannerAd& pool, std::string adUnitId)
        : pool_(pool), _adUnitId(std::move(adUnitId)) {}

    void LoadAd(const std::string& location, bool hideOnLoad);
    void ShowAd(const std::string& location);
    // Hides the view when the unit has one.
    void HideBannerAd();
    // Clears the revenue and the loaded flag and drops the view.
    void ReSetAd();
    bool IsAdReady() const { return hasView_ && _isLoadSuccess; }
    bool hasView() const { return hasView_; }

    // The view's events.
    void OnBannerAdLoaded(const platform::AdMobResponseInfo& response);
    void OnBannerAdFailedToLoad(int code);
    void OnPaid(const platform::AdMobResponseInfo& response, const platform::AdMobAdValue& value);

  private:
    void ReLoadAd();
    void DropView();

    AdMobBannerAd& pool_;
    bool hasView_ = false;

  public:
    int _retryAttemptCount = 0;
    std::string _adLocation;
    bool _isLoadSuccess = false;
    bool _loadCompleteIsHide = false;
    std::string _adUnitId;
    double Revenue = 0;
    int LoadStartTime = 0;
};

// AdMob's banners: the channel's unit (or the server's). A show takes the ready unit of the highest
// revenue; with none ready it waits, and the next banner that loads stays on screen. Main thread only;
// the units' retry timers die with the pool.
class AdMobBannerAd : public Singleton<AdMobBannerAd>, public platform::Living {
  public:
    AdMobBannerAd();

    // Replaces the units from the server's list (when any), then every unit loads hidden.
    static void LoadBannerAd(const std::string& location);
    static void ShowBannerAd(const std::string& location);
    static void HideBannerAd();
    static double HighestRevenue();

    static const std::vector<std::unique_ptr<AdMobBannerSingle>>& units() { return Instance()._BannerAds; }
    static bool IsWaitShow() { return Instance().isWaitShow_; }
    static const std::string& CurAdUnitIdStr() { return Instance()._CurAdUnitIdStr; }

  private:
    friend class AdMobBannerSingle;

    void ListenToAdEvents();
    AdMobBannerSingle* Chosen() const;

    std::vector<std::unique_ptr<AdMobBannerSingle>> _BannerAds;
    std::string _CurAdUnitIdStr;
    bool isWaitShow_ = false;
    std::string _adLocation;
    bool listening_ = false;
};
