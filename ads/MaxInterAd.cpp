#include "ads/MaxInterAd.h"

#include <utility>

#include "ads/MaxManager.h"
#include "ads/MaxPools.h"
#include "data/backend/Config.h"

MaxInterAd::MaxInterAd()
    : MaxPoolAd("inter", platform::MaxSdk::Format::Interstitial, Config::Current().amazonInterid,
                {Config::InterKey(), Config::InterKey02(), Config::InterKey03()}) {}

void MaxInterAd::InitializeInterstitialAds() {
    Initialize(platform::MaxSdk::Format::Interstitial, MaxAdFormat::INTER,
               MaxManager::MaxNetIds ? MaxManager::MaxNetIds->interIds : std::vector<std::string>{});
}

void MaxInterAd::ShowInterstitial(InterLocation location, std::function<void(bool)> continuation) {
    pool_.Show(std::string(ToString(location)), [continuation = std::move(continuation)](bool shown) {
        if (continuation) continuation(shown);
    });
}
