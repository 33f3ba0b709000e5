#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ads/MaxAdFormat.h"
#include "ads/UnitPool.h"
#include "platform/sdk/MaxSdk.h"

// How MAX's full-screen pools meet the MAX SDK: the pool's calls, its rules and the SDK's events.
namespace MaxPools {

// The Amazon pre-bid of `unit`: its answer (payload or error) goes to the unit as a local extra, then
// `then` runs either way.
void PreBid(platform::MaxSdk::Format format, const std::string& unit, int width, int height,
            const std::string& slot, std::function<void()> then);

// The video pre-bid's size.
constexpr int kVideoPreBidWidth = 320;
constexpr int kVideoPreBidHeight = 480;

// The banner pre-bid's size and slot: 728 by 90 on a tablet, else 320 by 50.
struct BannerPreBid {
    int width = 0;
    int height = 0;
    std::string slot;
};
BannerPreBid BannerPreBidFor(bool tablet);

// The pool's SDK calls for one format; first loads go through the pre-bid of `preBidSlot`.
UnitPoolNetwork Network(platform::MaxSdk::Format format, std::string preBidSlot);
// MAX's rules for "rv" or "inter".
UnitPoolRules Rules(const std::string& adType);
// The pool's view of what the SDK reports of an ad.
AdUnitInfo ToUnitInfo(const platform::MaxSdk::AdInfo& info);
// One paid impression of `unit` to the revenue report.
void SendRevenue(const std::string& unit, const platform::MaxSdk::AdInfo& info, MaxAdFormat paid);

// An SDK event handed to `owner`'s handler while `living` (the owner or a part of it) lives.
template <class Owner, class Detail>
auto On(const platform::Living& living, Owner& owner, void (Owner::*handler)(const std::string&, Detail)) {
    return [life = living.Life(), owner = &owner, handler](const std::string& unit, Detail detail) {
        if (life->alive) (owner->*handler)(unit, detail);
    };
}
template <class Owner, class Detail>
auto On(Owner& owner, void (Owner::*handler)(const std::string&, Detail)) {
    return On(owner, owner, handler);
}

}  // namespace MaxPools

// What MAX's rewarded and interstitial wrappers share: their pool and its operations.
class MaxPoolAd {
  public:
    double CurrentHeightRevenue() const { return pool_.CurrentHeightRevenue(); }
    void LoadAd(const std::string& unitId) { pool_.LoadAd(unitId); }
    void ReLoadAd(const std::string& unitId) { pool_.ReLoadAd(unitId); }
    int NotFindReadyAds(int interval) { return pool_.NotFindReadyAds(interval); }
    void AdReceivedReward(const std::string& unitId) { pool_.AdReceivedReward(unitId); }
    UnitPool& pool() { return pool_; }

  protected:
    // The pool of `adType` ("rv", "inter") over `format`, pre-bid in `preBidSlot`, of the built-in units.
    MaxPoolAd(const std::string& adType, platform::MaxSdk::Format format, std::string preBidSlot,
              const std::vector<std::string>& builtInIds)
        : pool_(MaxPools::Rules(adType), MaxPools::Network(format, std::move(preBidSlot)), builtInIds) {}
    // Once: hands the SDK's events of `format` to `listener` and starts the pool, with the server's
    // ids when any.
    void Initialize(platform::MaxSdk::Format format, platform::MaxSdk::Listener listener,
                    const std::vector<std::string>& serverIds);
    // A handler of the wrapper, called while its pool lives.
    template <class Self, class Detail>
    auto Handler(Self& self, void (Self::*handler)(const std::string&, Detail)) {
        return MaxPools::On(pool_, self, handler);
    }

    UnitPool pool_;
};
