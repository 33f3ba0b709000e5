/*
 * Adapts the AdMob SDK to the network-neutral UnitPool. Network and Rules give a pool its SDK
 * calls and its timing; RegisterEventHandlers carries the SDK's events back to it. A loaded ad is
 * described from its response, then priced through AdmobAdMgr, and only then handed to the pool.
 * Paid events and impressions bypass the pool and go to reporting.
 */
#include "ads/AdmobPools.h"

#include <algorithm>
#include <utility>

#include "ads/AdManager.h"
#include "ads/MaxConfig.h"

namespace {

using platform::AdmobSdk;

constexpr double kBackOffStepSeconds = 40;
constexpr int kBackOffSteps = 3;

}  // namespace

UnitPoolNetwork AdmobPools::Network(AdmobSdk::Format format, std::string amazonSlot) {
    UnitPoolNetwork network;
    // The format is captured by value and the SDK is looked up on each call, so these functions do
    // not depend on anything local to this method.
    network.IsReady = [format](const std::string& id) { return AdmobSdk::Current().CanShow(format, id); };
    // A new load first drops the unit's old ad object.
    network.Load = [format, slot = std::move(amazonSlot)](const std::string& id) {
        AdmobSdk& sdk = AdmobSdk::Current();
        sdk.DestroyAd(format, id);
        sdk.Load(format, id, GetAdRequest(slot));
    };
    network.Show = [format](const std::string& id) { AdmobSdk::Current().Show(format, id); };
    return network;
}

UnitPoolRules AdmobPools::Rules(const std::string& adType) {
    UnitPoolRules rules;
    rules.network = "AdMob";
    rules.adType = adType;
    // min(n + 1, 3) x 40 s: 40, 80, 120, 120, ...
    rules.BackOffSeconds = [](int delayReload) {
        return std::min(delayReload + 1, kBackOffSteps) * kBackOffStepSeconds;
    };
    rules.rejectRepeatedCreative = false;
    // Both comparisons with "rv" must match the type string the rewarded pool passes in; another
    // spelling would silently give interstitial rules.
    rules.closePaysOnlyAfterReward = adType == "rv";
    rules.displayFailLoadsAtOnce = true;
    rules.closeSendsDuration = false;
    rules.locationNamesCause = true;
    rules.firstLoadSeconds = adType == "rv" ? 2 : 0;
    return rules;
}

AdUnitInfo AdmobPools::Describe(const platform::AdMobResponseInfo& response) {
    AdUnitInfo info;
    info.creativeIdentifier = response.ResponseId;
    // Without a loaded adapter both network fields keep their defaults.
    if (const auto& adapter = response.LoadedAdapterResponseInfo) {
        info.networkName = adapter->AdSourceName;
        info.networkPlacement = adapter->AdSourceInstanceName;
    }
    if (const auto group = response.ResponseExtras.find("mediation_group_name");
        group != response.ResponseExtras.end())
        info.groupName = group->second;
    return info;
}

AdmobSdk::AdRequest AdmobPools::GetAdRequest(const std::string& amazonSlot, int width, int height) {
    // An empty slot gives a default request, and the width and height are then ignored.
    if (amazonSlot.empty()) return {};
    return {amazonSlot, width, height};
}

// Call after Describe: the group, network and placement names it fills in are the keys of the
// report lookup. The empty country selects the device's.
void AdmobPools::SetRevenue(AdUnitInfo& info, const std::string& unitId, MaxAdFormat format) {
    info.revenue =
        AdmobAdMgr::GetRevenue(unitId, info.groupName, info.networkName, info.networkPlacement, format, "");
}

void AdmobPools::OnAdLoad(UnitPool& pool, const std::string& unitId,
                          const platform::AdMobResponseInfo* response, int code, MaxAdFormat format) {
    // A null response is the sign of a failed load; the code is read only in that case.
    if (!response) {
        pool.OnLoadFailed(unitId, code);
        return;
    }
    AdUnitInfo info = Describe(*response);
    SetRevenue(info, unitId, format);
    pool.OnLoaded(unitId, info);
}

void AdmobPools::RegisterEventHandlers(AdmobSdk::Format format, UnitPool& pool, MaxAdFormat paid) {
    // Each event reaches the pool only while it lives.
    const auto to = [life = pool.Life(), pool = &pool](auto event) {
        return [life, pool, event](const std::string& id, auto... detail) {
            if (life->alive) event(*pool, id, detail...);
        };
    };
    const std::string type = pool.rules().adType;
    AdmobSdk::Listener listener;
    listener.loaded =
        to([paid](UnitPool& p, const std::string& id, const platform::AdMobResponseInfo& response) {
            OnAdLoad(p, id, &response, 0, paid);
        });
    listener.loadFailed =
        to([paid](UnitPool& p, const std::string& id, int code) { OnAdLoad(p, id, nullptr, code, paid); });
    // This event brings no response, so the pool gets an empty description; the same holds for
    // clicks.
    listener.opened = to([](UnitPool& p, const std::string& id) { p.OnDisplayed(id, AdUnitInfo{}); });
    listener.showFailed =
        to([](UnitPool& p, const std::string& id, int code) { p.OnDisplayFailed(id, code); });
    listener.clicked = to([](UnitPool& p, const std::string& id) { p.OnClicked(id, AdUnitInfo{}); });
    listener.closed = to([](UnitPool& p, const std::string& id) { p.OnHidden(id); });
    listener.earned = to([](UnitPool& p, const std::string& id) { p.OnReceivedReward(id); });
    // This handler and the paid one capture only values and never touch the pool, so they need no
    // life check.
    listener.impression = [type](const std::string& id) {
        AdManager::AdLog("AdMob", type, "OnAdImpressionRecorded", "adUnitId==>" + id);
    };
    listener.paid = [paid, type](const std::string& id, const platform::AdMobResponseInfo& response,
                                 const platform::AdMobAdValue& value) {
        MaxConfig::sendIlrd(id, response, value, paid);
        AdManager::AdLog("AdMob", type, "OnAdPaid",
                         "value==>" + std::to_string(value.Value) + " currency==>" + value.CurrencyCode +
                             " precision==>" + value.Precision + " responseId==>" + response.ResponseId);
    };
    AdmobSdk::Current().SetListener(format, std::move(listener));
}

std::vector<std::string> AdmobPools::ServerIds(const std::string& adType, const std::vector<IdItem>* items) {
    std::vector<std::string> ids;
    // A missing list and an empty one look the same to the caller: no ids.
    if (!items) return ids;
    for (const IdItem& item : *items) {
        AdManager::AdLog("AdMob", adType, "ReplaceID", item.ToString());
        ids.push_back(item.adUnitId);
    }
    return ids;
}
