#include "ads/MaxAppOpenAd.h"

#include <utility>

#include "platform/sdk/MaxSdk.h"

void MaxAppOpenAd::ShowAdIfReady(OpenLocation location, std::function<void()> continuation) {
    platform::MaxSdk& network = platform::MaxSdk::Current();
    if (network.IsAppOpenReady() && !network.page()) {
        isShowIng = true;
        network.ShowAppOpen(ToString(location), std::move(continuation));
        return;
    }
    if (continuation) continuation();
    network.LoadAppOpen(ToString(location));
}
