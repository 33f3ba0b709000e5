#include "ads/MaxInterAd.h"

#include <utility>

#include "ads/MaxManager.h"
#include "ads/MaxPools.h"
#include "data/backend/Config.h"

MaxInterAd::MaxInterAd()
    : pool_(MaxPools::Rules("inter"),
            MaxPools::Network(platform::MaxSdk::Format::Interstitial, Config::Current().amazonInterid),
            {Config::InterKey(), Config::InterKey02(), Config::InterKey03()}) {}

void MaxInterAd::InitializeInterstitialAds() {
    if (pool_.IsInit()) return;
    MaxPools::Listen(platform::MaxSdk::Format::Interstitial, pool_, MaxAdFormat::INTER);
    pool_.Initialize(MaxManager::MaxNetIds ? MaxManager::MaxNetIds->interIds : std::vector<std::string>{});
}

void MaxInterAd::ShowInterstitial(InterLocation location, std::function<void(bool)> continuation) {
    pool_.Show(std::string(ToString(location)), [continuation = std::move(continuation)](bool shown) {
        if (continuation) continuation(shown);
    });
}
