/*
 * Keeps a set of ad units loaded and shows the ready one with the highest revenue. Initialize
 * fixes the unit list and schedules the first loads; the SDK's answers then come in through the
 * On... methods, which update the unit's flags and retry failed loads after growing waits. Show
 * picks a unit and stores a single pending show, which is settled once: by its close, by a display
 * failure or by the next Show. PoolUnit makes the network calls under the rules of its pool. With
 * no unit ready, NotFindReadyAds classifies the flags and restarts loads in the states that need
 * it.
 */
#include "ads/UnitPool.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "ads/AdManager.h"
#include "data/analytics/DotSend.h"
#include "framework/core/GlobalHandler.h"
#include "framework/core/TimeUtils.h"
#include "platform/loop/Engine.h"
#include "platform/routine/Routine.h"

namespace {

constexpr const char* kSuspendLocation = "AdLoadSuspend";
constexpr const char* kInitLocation = "AdInit";

int Now() {
    return static_cast<int>(TimeUtils::GetNowUnixTime());
}

// The SDK's double as the decimal the pool compares and reports: 15 significant digits.
double Decimal(double revenue) {
    char text[40];
    // Rounding drops binary noise: 0.30000000000000004 becomes 0.3.
    std::snprintf(text, sizeof text, "%.15g", revenue);
    return std::strtod(text, nullptr);
}

platform::Routine FramesLater(int frames, std::function<void()> action) {
    // Both parameters are held by value in the coroutine, so they outlive the call that started
    // it. With 0 frames the action runs without a wait.
    for (int i = 0; i < frames; ++i) co_await platform::NextFrame{};
    action();
}

}  // namespace

double UnitPoolRules::MaxBackOff(int delayReload) {
    // The first retry waits 2 seconds, the next ones 4, 8, 16 and 32, and from the sixth on it
    // stays at 64.
    return std::pow(2.0, std::min(6, delayReload + 1));
}

void PoolUnit::LoadAd(const std::string& location) {
    // The state is set before the request goes out, so an answer that arrives within the call is
    // not overwritten.
    isLoadSuccess = false;
    Revenue = 0;
    IsLoading = true;
    LoadStartTime = Now();
    APSAdRequest();
    DotSend::AdRequest(location, pool_.rules_.adType, AdUnitId, pool_.rules_.network);
}

void PoolUnit::ShowAd(const std::string& location) {
    // The ad is spent once shown, so the unit stops counting as loaded and gives up its revenue.
    IsLoading = false;
    isLoadSuccess = false;
    Revenue = 0;
    if (pool_.network_.Show) pool_.network_.Show(AdUnitId);
    if (pool_.rules_.adType == "rv") {
        DotSend::RvShow(location, AdUnitId, pool_.rules_.network);
    } else {
        DotSend::InterShow(location, AdUnitId, pool_.rules_.network);
    }
    pool_.Log("ShowAd", "AdUnitId==>" + AdUnitId);
}

void PoolUnit::APSAdRequest() {
    pool_.Log("APSAdRequest", "adUnitId " + AdUnitId + " IsFirstLoad" + (_IsFirstLoad ? "True" : "False"));
    const UnitPoolNetwork& network = pool_.network_;
    // Only a unit's first load goes through the pre-bid, and only when the network has one. The
    // flag falls before the call, so later loads go direct.
    if (_IsFirstLoad && network.PreBidLoad) {
        _IsFirstLoad = false;
        network.PreBidLoad(AdUnitId);
        return;
    }
    _IsFirstLoad = false;
    if (network.Load) network.Load(AdUnitId);
}

void PoolUnit::Reset() {
    IsLoading = false;
    isLoadSuccess = false;
    Revenue = 0;
}

bool PoolUnit::IsAdReady() const {
    return pool_.network_.IsReady && pool_.network_.IsReady(AdUnitId);
}

UnitPool::UnitPool(UnitPoolRules rules, UnitPoolNetwork network, const std::vector<std::string>& builtInIds)
    : rules_(std::move(rules)), network_(std::move(network)), _adLocation(kInitLocation) {
    // Each unit refers back to this pool for its rules and network, so the pool must stay at one
    // address.
    for (const std::string& id : builtInIds) units_.push_back(std::make_unique<PoolUnit>(*this, id));
}

void UnitPool::Log(const std::string& step, const std::string& message) const {
    AdManager::AdLog(rules_.network, rules_.adType, step, message);
}

PoolUnit* UnitPool::FirstUnit(const std::string& unitId) const {
    for (const auto& unit : units_) {
        if (unit->AdUnitId == unitId) return unit.get();
    }
    return nullptr;
}

void UnitPool::Initialize(const std::vector<std::string>& serverIds) {
    if (_IsInit) return;
    _IsInit = true;
    _adLocation = kInitLocation;
    _CurAdUnitIdStr.clear();
    if (!serverIds.empty()) {
        // Server ids replace the built-in units instead of joining them. For ids a and b the id
        // text used in the reports becomes "a;b;".
        units_.clear();
        for (const std::string& id : serverIds) {
            units_.push_back(std::make_unique<PoolUnit>(*this, id));
            Log("Initialize", "ReplaceID==>" + id);
            _CurAdUnitIdStr += id + ";";
        }
        DotSend::AdReplaceID(rules_.adType, rules_.network, _CurAdUnitIdStr);
    } else {
        for (const auto& unit : units_) _CurAdUnitIdStr += unit->AdUnitId + ";";
    }
    // The units and the location are read when the timer fires, not now.
    platform::Engine::Current().timers().After(rules_.firstLoadSeconds, *this, [this] {
        for (const auto& unit : units_) unit->LoadAd(_adLocation);
    });
}

void UnitPool::Show(const std::string& location, Done done, Closed paidAtClose) {
    // A show that never closed gives way: its answer is false, and its late events find nothing.
    EndShow(false);
    _adLocation = location;
    const int now = Now();
    // The first show reports 0; shows at times 1000 and 1045 report 45 for the second.
    const int interval = _LastNeedShowTime != 0 ? now - _LastNeedShowTime : 0;
    _LastNeedShowTime = now;
    DotSend::AdNeedShow(_adLocation, rules_.adType, rules_.network, interval);

    PoolUnit* chosen = nullptr;
    for (const auto& unit : units_) {
        if (!unit->IsAdReady()) continue;
        Log("Show", "Revenue==>" + std::to_string(unit->Revenue) + "  AdUnitId==>" + unit->AdUnitId);
        // A tie keeps the earlier unit: revenues 0.01, 0.03 and 0.03 choose the second.
        if (!chosen || unit->Revenue > chosen->Revenue) chosen = unit.get();
    }
    if (!chosen) {
        NotFindReadyAds(interval);
        if (done) done(false);
        return;
    }
    Log("Show", "Revenue==>" + std::to_string(chosen->Revenue) + "  _adUnitId==>" + chosen->AdUnitId + "  ");
    // Stored before the SDK is called, so events raised during the call find their show. The
    // revenue is logged above because ShowAd sets it to 0.
    show_ = PendingShow{chosen->AdUnitId, false, std::move(done), std::move(paidAtClose)};
    chosen->ShowAd(_adLocation);
}

double UnitPool::CurrentHeightRevenue() const {
    double best = 0;
    for (const auto& unit : units_) {
        if (unit->IsAdReady()) best = std::max(best, unit->Revenue);
    }
    return best;
}

void UnitPool::LoadAd(const std::string& unitId, const std::string& cause) {
    // With the rule on, location "AdInit" and cause "_AdReLoad" are reported as "AdInit_AdReLoad".
    const std::string location = rules_.locationNamesCause ? _adLocation + cause : _adLocation;
    for (const auto& unit : units_) {
        if (unit->AdUnitId == unitId) unit->LoadAd(location);
    }
}

void UnitPool::ReLoadAd(const std::string& unitId) {
    PoolUnit* unit = FirstUnit(unitId);
    // A unit has one retry at a time. The wait flag outlasts the timer: it falls when the SDK
    // answers with a load or a failure, not when the retry starts.
    if (!unit || unit->isWaitReLoad || (rules_.reloadLeavesLoadingUnit && unit->IsLoading)) return;
    const double delay = rules_.BackOffSeconds(unit->delayReload);
    ++unit->delayReload;
    unit->isWaitReLoad = true;
    platform::Engine::Current().timers().After(delay, *this, [this, unitId] {
        // Looked up again by id rather than kept as a pointer, since Initialize can replace the
        // units. A unit filled during the wait needs no new load.
        const PoolUnit* waiting = FirstUnit(unitId);
        if (!waiting || waiting->isLoadSuccess) return;
        Log(rules_.adType == "rv" ? "ReLoadRv" : "ReLoadAd",
            "adUnitId==>" + unitId + " delayReload==>" + std::to_string(waiting->delayReload));
        LoadAd(unitId, "_AdReLoad");
    });
}

int UnitPool::NotFindReadyAds(int interval) {
    const auto all = [this](auto test) {
        return std::all_of(units_.begin(), units_.end(), [&](const auto& unit) { return test(*unit); });
    };
    const auto any = [this](auto test) {
        return std::any_of(units_.begin(), units_.end(), [&](const auto& unit) { return test(*unit); });
    };
    // The order of the tests matters. A test over all units also passes for an empty list, so that
    // case comes first; a unit can be both loading and waiting, and then loading wins. A mix, such
    // as one unit only loading and one only waiting, falls through to kNoneLoaded.
    int code = kReadyNow;
    if (!_IsInit) {
        code = kNotInitialized;
    } else if (units_.empty()) {
        code = kNoUnits;
    } else if (all([](const PoolUnit& u) { return u.IsLoading; })) {
        code = kAllLoading;
    } else if (all([](const PoolUnit& u) { return u.isWaitReLoad; })) {
        code = kAllWaiting;
    } else if (all([](const PoolUnit& u) { return !u.IsLoading && !u.isWaitReLoad && !u.isLoadSuccess; })) {
        code = kAllIdle;
        // No load or retry is under way to fill the pool, so this call starts one for every unit.
        for (const auto& unit : units_) unit->LoadAd(kSuspendLocation);
        DotSend::AdLoadSuspend(rules_.adType, rules_.network, _CurAdUnitIdStr);
    } else if (!any([](const PoolUnit& u) { return u.isLoadSuccess; })) {
        code = kNoneLoaded;
    } else if (!any([](const PoolUnit& u) { return u.IsAdReady(); })) {
        code = kLoadedNotReady;
        // Their ads expired inside the SDK: without a new load the pool would stay empty for the run.
        for (const auto& unit : units_) {
            if (unit->isLoadSuccess) unit->LoadAd(_adLocation);
        }
    }
    DotSend::AdNotFilled(_adLocation, rules_.adType, code, rules_.network, interval, _CurAdUnitIdStr);
    Log("NotFindReadyAds", "ButNone " + std::to_string(code));
    return code;
}

void UnitPool::Accept(PoolUnit& unit, const AdUnitInfo& info) {
    // Only an accepted ad resets the back-off, so creatives rejected as repeats keep lengthening
    // the wait up to the rule's limit.
    unit.delayReload = 0;
    unit.isLoadSuccess = true;
    unit.Revenue = Decimal(info.revenue);
    unit.LastCreativeIdentifier = info.creativeIdentifier;
    Log("OnLoaded", "ad_fill adUnitId==>" + unit.AdUnitId + " adInfo==>" + info.networkName);
}

void UnitPool::OnLoaded(const std::string& unitId, const AdUnitInfo& info) {
    DotSend::AdLoaded(_adLocation, rules_.adType, unitId, rules_.network,
                      FirstUnit(unitId) ? FirstUnit(unitId)->LoadStartTime : 0, info.networkName,
                      Decimal(info.revenue), info.creativeIdentifier.value_or(""), info.networkPlacement,
                      info.groupName);
    for (const auto& unit : units_) {
        if (unit->AdUnitId != unitId) continue;
        unit->IsLoading = false;
        unit->isLoadSuccess = false;
        unit->Revenue = 0;
        unit->isWaitReLoad = false;
        const bool repeated =
            rules_.rejectRepeatedCreative && unit->LastCreativeIdentifier == info.creativeIdentifier;
        if (repeated) {
            ReLoadAd(unitId);
            Log("OnLoaded", "CreativeIdentifierSame");
        } else {
            Accept(*unit, info);
        }
        // With the rule on, every unit sharing this id takes the ad; units with other ids are
        // never touched.
        if (!rules_.loadedReachesEveryUnit) break;
    }
}

void UnitPool::OnLoadFailed(const std::string& unitId, int code) {
    PoolUnit* unit = FirstUnit(unitId);
    if (!unit) return;
    // ReLoadAd turns away a unit marked as waiting and, under reloadLeavesLoadingUnit, one marked
    // as loading, so both flags have to fall before it is called.
    unit->IsLoading = false;
    unit->isLoadSuccess = false;
    unit->Revenue = 0;
    unit->isWaitReLoad = false;
    _failErrorCode = code;
    ReLoadAd(unitId);
    DotSend::AdLoadFailed(_adLocation, rules_.adType, code, unitId, rules_.network, unit->LoadStartTime);
    Log("OnLoadFailed", "ad_fill_fail adUnitId==>" + unitId + " errorInfo==>" + std::to_string(code));
}

void UnitPool::OnDisplayed(const std::string& unitId, const AdUnitInfo& info) {
    DotSend::AdDisPlayed(_adLocation, rules_.adType, unitId, rules_.network,
                         info.creativeIdentifier.value_or(""));
}

void UnitPool::OnDisplayFailed(const std::string& unitId, int code) {
    if (rules_.displayFailLoadsAtOnce) {
        if (show_ && show_->unitId == unitId) LoadAd(unitId, "_AdDisPlayedFailed");
    } else {
        ReLoadAd(unitId);
    }
    DotSend::AdDisplayFailed(_adLocation, rules_.adType, code, unitId, rules_.network);
    // Settled last, because `done` may start another show, which would change the location used in
    // the report above.
    if (show_ && show_->unitId == unitId) EndShow(false);
}

void UnitPool::OnClicked(const std::string& unitId, const AdUnitInfo& info) {
    const std::string creative = info.creativeIdentifier.value_or("");
    if (rules_.adType == "rv") {
        DotSend::RvClick(_adLocation, unitId, rules_.network, creative);
    } else {
        DotSend::InterClick(_adLocation, unitId, rules_.network, creative);
    }
}

void UnitPool::OnReceivedReward(const std::string& unitId) {
    // Only marks the show; payment waits for the close. A reward for a unit other than the pending
    // one changes nothing.
    if (show_ && show_->unitId == unitId) show_->isReward = true;
}

void UnitPool::OnHidden(const std::string& unitId) {
    if (!show_ || show_->unitId != unitId) {
        Log("OnHidden", "no show waits for " + unitId);
        return;
    }
    Log("OnHidden", "AdHidden");
    if (rules_.adType != "rv" && rules_.closeSendsDuration)
        DotSend::InterTime(_adLocation, unitId, rules_.network);
    // The next load is requested before the show is settled, while _adLocation still names this
    // show; a callback may start another.
    LoadAd(unitId, "_AdHidden");
    AdReceivedReward(unitId);
}

void UnitPool::AdReceivedReward(const std::string& unitId) {
    if (!show_ || show_->unitId != unitId) return;
    // Taken out before any callback runs. Otherwise a callback that starts a new show would find
    // this one still pending and answer it a second time.
    PendingShow show = std::move(*show_);
    show_.reset();
    if (rules_.closePaysOnlyAfterReward && !show.isReward) {
        if (show.done) show.done(false);
        return;
    }
    if (show.paidAtClose) show.paidAtClose();
    if (!show.done) return;
    // paidAtClose has run by now, while `done` waits closeFrames frames. It no longer sits in
    // show_, so a Show in between cannot turn its answer into false.
    GlobalHandler::Instance().StartRoutine(
        FramesLater(rules_.closeFrames, [done = std::move(show.done)] { done(true); }), *this);
}

void UnitPool::EndShow(bool paid) {
    if (!show_) return;
    // Cleared before the call, so `done` may start a new show without that show being dropped here
    // afterwards.
    Done done = std::move(show_->done);
    show_.reset();
    if (done) done(paid);
}
