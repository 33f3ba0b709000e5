/*
 * Connects the ad pools to the MAX SDK in both directions. Downwards it gives a pool the functions
 * that test, load and show a unit, with a first load held back until the Amazon pre-bid has
 * answered. Upwards it reshapes the SDK's ad reports for the pool and for the revenue report.
 * MaxPoolAd::Initialize joins the two by registering the listener and then starting the pool.
 */
#include "ads/MaxPools.h"

#include <utility>

#include "ads/MaxConfig.h"
#include "data/backend/Config.h"
#include "platform/sdk/PreBid.h"

using platform::MaxSdk;

AdUnitInfo MaxPools::ToUnitInfo(const MaxSdk::AdInfo& info) {
    AdUnitInfo unit;
    unit.networkName = info.networkName;
    // An empty creative id stays unset, so later code can tell "no id" from a real one.
    if (!info.creativeIdentifier.empty()) unit.creativeIdentifier = info.creativeIdentifier;
    unit.networkPlacement = info.networkPlacement;
    unit.revenue = info.revenue;
    return unit;
}

void MaxPools::PreBid(MaxSdk::Format format, const std::string& unit, int width, int height,
                      const std::string& slot, std::function<void()> then) {
    // Builds the callback for one outcome. It owns copies of what it uses, because the answer may
    // come after PreBid has returned.
    const auto answer = [format, unit, then](std::string_view key) {
        return [format, unit, then, key = std::string(key)](const platform::Json& value) {
            // The extra has to be on the unit before `then` runs, since `then` may start the load
            // that uses it.
            MaxSdk::Current().SetLocalExtraParameter(format, unit, key, value);
            if (then) then();
        };
    };
    platform::PreBid::Current().Request(width, height, slot, answer("amazon_ad_response"),
                                        answer("amazon_ad_error"));
}

MaxPools::BannerPreBid MaxPools::BannerPreBidFor(bool tablet) {
    const SysConfig& channel = Config::Current();
    return tablet ? BannerPreBid{728, 90, channel.amazonBanner728id}
                  : BannerPreBid{320, 50, channel.amazonBanner320id};
}

UnitPoolNetwork MaxPools::Network(MaxSdk::Format format, std::string preBidSlot) {
    UnitPoolNetwork network;
    network.IsReady = [format](const std::string& id) { return MaxSdk::Current().IsReady(format, id); };
    network.Load = [format](const std::string& id) { MaxSdk::Current().Load(format, id); };
    network.Show = [format](const std::string& id) { MaxSdk::Current().Show(format, id); };
    // The pre-bid's answer goes to the unit as a local extra; the load follows either way.
    network.PreBidLoad = [format, slot = std::move(preBidSlot)](const std::string& id) {
        PreBid(format, id, kVideoPreBidWidth, kVideoPreBidHeight, slot,
               [format, id] { MaxSdk::Current().Load(format, id); });
    };
    return network;
}

UnitPoolRules MaxPools::Rules(const std::string& adType) {
    UnitPoolRules rules;
    rules.network = "Max";
    rules.adType = adType;
    rules.BackOffSeconds = UnitPoolRules::MaxBackOff;
    // Anything but "inter" gets the rewarded rules, under which a close without a reward pays
    // nothing.
    const bool interstitial = adType == "inter";
    rules.reloadLeavesLoadingUnit = interstitial;
    rules.loadedReachesEveryUnit = interstitial;
    rules.closePaysOnlyAfterReward = !interstitial;
    return rules;
}

void MaxPools::SendRevenue(const std::string& unit, const MaxSdk::AdInfo& info, MaxAdFormat paid) {
    platform::MaxImpression impression;
    impression.AdUnitIdentifier = unit;
    impression.NetworkName = info.networkName;
    impression.NetworkPlacement = info.networkPlacement;
    if (!info.creativeIdentifier.empty()) impression.CreativeIdentifier = info.creativeIdentifier;
    impression.Revenue = info.revenue;
    MaxConfig::sendIlrd(impression, paid);
}

void MaxPoolAd::Initialize(MaxSdk::Format format, MaxSdk::Listener listener,
                           const std::vector<std::string>& serverIds) {
    if (pool_.IsInit()) return;
    // The listener goes in before the pool starts, so the pool's loads find it in place; the check
    // above keeps a second call from replacing it.
    MaxSdk::Current().SetListener(format, std::move(listener));
    pool_.Initialize(serverIds);
}
