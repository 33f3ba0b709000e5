#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ads/MaxAdFormat.h"
#include "ads/UnitPool.h"
#include "platform/sdk/MaxSdk.h"

// How MAX's full-screen pools meet the MAX SDK: the pool's calls, its rules and the SDK's events.
namespace MaxPools {

// The pool's SDK calls for one format; first loads go through the pre-bid of `preBidSlot`.
UnitPoolNetwork Network(platform::MaxSdk::Format format, std::string preBidSlot);
// MAX's rules for "rv" or "inter".
UnitPoolRules Rules(const std::string& adType);
// Hands the SDK's events of `format` to `pool`; paid impressions go to the revenue report as `paid`.
void Listen(platform::MaxSdk::Format format, UnitPool& pool, MaxAdFormat paid);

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
    // Once: listens to the SDK's events of `format` and starts the pool, with the server's ids when any.
    void Initialize(platform::MaxSdk::Format format, MaxAdFormat paid,
                    const std::vector<std::string>& serverIds);

    UnitPool pool_;
};
