#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Ref.h"

// What a network's SDK reports of one loaded or shown ad.
struct AdUnitInfo {
    std::string networkName;
    std::optional<std::string> creativeIdentifier;  // none when the SDK gave none
    std::string networkPlacement;
    std::string groupName;  // the mediation group, where the network names one
    double revenue = 0;     // US dollars per impression
};

// What the pool asks of its network's SDK for one unit id.
struct UnitPoolNetwork {
    std::function<bool(const std::string& unitId)> IsReady;
    std::function<void(const std::string& unitId)> Load;
    std::function<void(const std::string& unitId)> Show;
    // A first load that goes through the network's pre-bid, which loads the unit when it answers.
    // Empty: first loads load directly.
    std::function<void(const std::string& unitId)> PreBidLoad;
};

// Where one network's full-screen pools differ from another's.
struct UnitPoolRules {
    std::string network;  // "Max", "AdMob": in events and logs
    std::string adType;   // "rv" or "inter"
    // Seconds before the back-off reload that follows `delayReload` earlier failures in a row.
    std::function<double(int delayReload)> BackOffSeconds = MaxBackOff;
    bool rejectRepeatedCreative = true;
    bool reloadLeavesLoadingUnit = false;   // a back-off reload skips a unit whose load is in flight
    bool loadedReachesEveryUnit = false;    // a loaded event fills every unit of its id, not the first
    bool closePaysOnlyAfterReward = false;  // rewarded: the close pays only once the network rewarded
    bool displayFailLoadsAtOnce = false;    // a failed display loads again at once instead of backing off
    bool closeSendsDuration = true;         // an interstitial's close reports its duration
    bool locationNamesCause = false;        // a reload's location ends with its cause ("_AdHidden", ...)
    double firstLoadSeconds = 2;
    int closeFrames = 2;  // from the close to the payment or continuation

    // 2^min(6, n + 1) s: 2, 4, 8, 16, 32, 64, 64, ...
    static double MaxBackOff(int delayReload);
};

class UnitPool;

// One ad unit of a pool and the pool's bookkeeping of it; the SDK alone knows whether it is ready.
class PoolUnit {
  public:
    PoolUnit(UnitPool& pool, std::string adUnitId) : pool_(pool), AdUnitId(std::move(adUnitId)) {}

    // Starts one load: `location` is reported with its request.
    void LoadAd(const std::string& location);
    // Hands the unit's ad to the SDK to show and forgets it.
    void ShowAd(const std::string& location);
    // The first load through the pre-bid, every later one directly.
    void APSAdRequest();
    void Reset();
    bool IsAdReady() const;

  private:
    UnitPool& pool_;

  public:
    std::string AdUnitId;
    double Revenue = 0;  // of the accepted ad, 0 while the unit holds none
    std::optional<std::string> LastCreativeIdentifier;
    int delayReload = 0;  // failures in a row; reset by an accepted ad
    bool isWaitReLoad = false;
    bool isLoadSuccess = false;
    bool _IsFirstLoad = true;
    int LoadStartTime = 0;
    bool IsLoading = false;
};

// A network's rewarded or interstitial units, loaded in parallel and kept loaded; a show picks the ready
// unit of the strictly highest revenue, the earlier one on a tie. Each show captures its own answer:
// it is called at most once, with true only after the close (and, when the rules ask it, the reward),
// with false when nothing showed, the display failed, the player closed before the reward, or a newer
// show replaced it. Main thread only; the pool's timers and frame waits die with it.
class UnitPool : public platform::Living {
  public:
    using Done = std::function<void(bool paid)>;
    using Closed = std::function<void()>;

    // No-fill codes of a show request without a ready unit.
    static constexpr int kNotInitialized = -100;
    static constexpr int kNoUnits = -101;
    static constexpr int kAllLoading = -102;
    static constexpr int kAllWaiting = -103;
    static constexpr int kAllIdle = -104;
    static constexpr int kNoneLoaded = -105;
    static constexpr int kLoadedNotReady = -106;
    static constexpr int kReadyNow = 0;

    UnitPool(UnitPoolRules rules, UnitPoolNetwork network, const std::vector<std::string>& builtInIds);
    UnitPool(const UnitPool&) = delete;
    UnitPool& operator=(const UnitPool&) = delete;

    // Once: the server's ids (when any) replace the built-in units, then every unit loads firstLoadSeconds
    // later. A second call does nothing.
    void Initialize(const std::vector<std::string>& serverIds);
    // Shows the best ready unit at `location`; `done` answers as the class says. `paidAtClose` (when
    // given) runs at the close itself, before the frame wait, when the show earned its pay.
    void Show(const std::string& location, Done done, Closed paidAtClose = nullptr);
    // The greatest revenue among the units the SDK reports ready; 0 when none is.
    double CurrentHeightRevenue() const;

    // Every unit of the id loads at the current location; `cause` follows it where the rules ask.
    void LoadAd(const std::string& unitId, const std::string& cause = "");
    // The back-off reload of the first unit of the id.
    void ReLoadAd(const std::string& unitId);
    // Classifies and reports a show request that found no ready unit; -104 and -106 reload.
    int NotFindReadyAds(int interval);
    // The close of the shown unit: pays (or continues) closeFrames later when the show earned it.
    void AdReceivedReward(const std::string& unitId);

    // The SDK's events.
    void OnLoaded(const std::string& unitId, const AdUnitInfo& info);
    void OnLoadFailed(const std::string& unitId, int code);
    void OnDisplayed(const std::string& unitId, const AdUnitInfo& info);
    void OnDisplayFailed(const std::string& unitId, int code);
    void OnClicked(const std::string& unitId, const AdUnitInfo& info);
    void OnReceivedReward(const std::string& unitId);
    void OnHidden(const std::string& unitId);

    const UnitPoolRules& rules() const { return rules_; }
    const std::vector<std::unique_ptr<PoolUnit>>& units() const { return units_; }
    bool IsInit() const { return _IsInit; }
    const std::string& adLocation() const { return _adLocation; }
    const std::string& CurAdUnitIdStr() const { return _CurAdUnitIdStr; }
    int failErrorCode() const { return _failErrorCode; }
    // The network rewarded the show that waits for its close.
    bool IsRewarded() const { return show_ && show_->isReward; }

  private:
    friend class PoolUnit;

    // The show waiting for its close.
    struct PendingShow {
        std::string unitId;
        bool isReward = false;
        Done done;
        Closed paidAtClose;
    };

    PoolUnit* FirstUnit(const std::string& unitId) const;
    void Log(const std::string& step, const std::string& message) const;
    void Accept(PoolUnit& unit, const AdUnitInfo& info);
    // Answers and drops the pending show, if any.
    void EndShow(bool paid);

    UnitPoolRules rules_;
    UnitPoolNetwork network_;
    std::vector<std::unique_ptr<PoolUnit>> units_;
    std::string _adLocation;
    int _failErrorCode = 0;
    int _LastNeedShowTime = 0;
    std::string _CurAdUnitIdStr;
    bool _IsInit = false;
    std::optional<PendingShow> show_;
};
