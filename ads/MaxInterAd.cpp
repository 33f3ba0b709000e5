#include "ads/MaxInterAd.h"

#include <memory>
#include <string>
#include <utility>

#include "ads/AdManager.h"
#include "data/analytics/DotSend.h"
#include "platform/sdk/AdNetwork.h"

void MaxInterAd::ShowInterstitial(InterLocation location, std::function<void(bool)> callback) {
    const std::string place(ToString(location));
    // The callback is shared by the two ends, only one of which is ever taken.
    auto done = std::make_shared<std::function<void(bool)>>(std::move(callback));
    const bool shown = platform::AdNetwork::Current().ShowInterstitial(place, [done] {
        if (*done) std::exchange(*done, nullptr)(true);
    });
    if (shown) {
        DotSend::InterShow(place, "", "Max");
        return;
    }
    AdManager::AdLog("Max", "inter", place, "no ready ad");
    if (*done) std::exchange(*done, nullptr)(false);
}
