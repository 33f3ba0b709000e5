#include "ads/MaxPools.h"

#include <utility>

#include "ads/MaxConfig.h"
#include "platform/sdk/PreBid.h"

namespace {

using platform::MaxSdk;

constexpr int kPreBidWidth = 320;
constexpr int kPreBidHeight = 480;

AdUnitInfo ToUnitInfo(const MaxSdk::AdInfo& info) {
    AdUnitInfo unit;
    unit.networkName = info.networkName;
    if (!info.creativeIdentifier.empty()) unit.creativeIdentifier = info.creativeIdentifier;
    unit.networkPlacement = info.networkPlacement;
    unit.revenue = info.revenue;
    return unit;
}

}  // namespace

UnitPoolNetwork MaxPools::Network(MaxSdk::Format format, std::string preBidSlot) {
    UnitPoolNetwork network;
    network.IsReady = [format](const std::string& id) { return MaxSdk::Current().IsReady(format, id); };
    network.Load = [format](const std::string& id) { MaxSdk::Current().Load(format, id); };
    network.Show = [format](const std::string& id) { MaxSdk::Current().Show(format, id); };
    // The pre-bid's answer goes to the unit as a local extra; the load follows either way.
    network.PreBidLoad = [format, slot = std::move(preBidSlot)](const std::string& id) {
        platform::PreBid::Current().Request(
            kPreBidWidth, kPreBidHeight, slot,
            [format, id](const platform::Json& payload) {
                MaxSdk::Current().SetLocalExtraParameter(format, id, "amazon_ad_response", payload);
                MaxSdk::Current().Load(format, id);
            },
            [format, id](const platform::Json& error) {
                MaxSdk::Current().SetLocalExtraParameter(format, id, "amazon_ad_error", error);
                MaxSdk::Current().Load(format, id);
            });
    };
    return network;
}

UnitPoolRules MaxPools::Rules(const std::string& adType) {
    UnitPoolRules rules;
    rules.network = "Max";
    rules.adType = adType;
    rules.BackOffSeconds = UnitPoolRules::MaxBackOff;
    const bool interstitial = adType == "inter";
    rules.reloadLeavesLoadingUnit = interstitial;
    rules.loadedReachesEveryUnit = interstitial;
    rules.closePaysOnlyAfterReward = !interstitial;
    return rules;
}

void MaxPools::Listen(MaxSdk::Format format, UnitPool& pool, MaxAdFormat paid) {
    // Each event reaches the pool only while it lives.
    const auto to = [life = pool.Life(), pool = &pool](auto event) {
        return [life, pool, event](const std::string& id, const auto& detail) {
            if (life->alive) event(*pool, id, detail);
        };
    };
    MaxSdk::Listener listener;
    listener.loaded = to([](UnitPool& p, const std::string& id, const MaxSdk::AdInfo& info) {
        p.OnLoaded(id, ToUnitInfo(info));
    });
    listener.loadFailed = to([](UnitPool& p, const std::string& id, int code) { p.OnLoadFailed(id, code); });
    listener.displayed = to([](UnitPool& p, const std::string& id, const MaxSdk::AdInfo& info) {
        p.OnDisplayed(id, ToUnitInfo(info));
    });
    listener.displayFailed =
        to([](UnitPool& p, const std::string& id, int code) { p.OnDisplayFailed(id, code); });
    listener.clicked = to([](UnitPool& p, const std::string& id, const MaxSdk::AdInfo& info) {
        p.OnClicked(id, ToUnitInfo(info));
    });
    listener.hidden = to([](UnitPool& p, const std::string& id, const MaxSdk::AdInfo&) { p.OnHidden(id); });
    listener.receivedReward =
        to([](UnitPool& p, const std::string& id, const MaxSdk::AdInfo&) { p.OnReceivedReward(id); });
    listener.revenuePaid = [paid](const std::string& id, const MaxSdk::AdInfo& info) {
        platform::MaxImpression impression;
        impression.AdUnitIdentifier = id;
        impression.NetworkName = info.networkName;
        impression.NetworkPlacement = info.networkPlacement;
        if (!info.creativeIdentifier.empty()) impression.CreativeIdentifier = info.creativeIdentifier;
        impression.Revenue = info.revenue;
        MaxConfig::sendIlrd(impression, paid);
    };
    MaxSdk::Current().SetListener(format, std::move(listener));
}

void MaxPoolAd::Initialize(MaxSdk::Format format, MaxAdFormat paid,
                           const std::vector<std::string>& serverIds) {
    if (pool_.IsInit()) return;
    MaxPools::Listen(format, pool_, paid);
    pool_.Initialize(serverIds);
}
