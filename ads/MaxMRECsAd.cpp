#include "ads/MaxMRECsAd.h"

#include "platform/sdk/AdNetwork.h"

bool MaxMRECsAd::IsReady() {
    return platform::AdNetwork::Current().IsMrecLoaded();
}

void MaxMRECsAd::ShowMREC(MrecLocation location) {
    platform::AdNetwork::Current().ShowMrec(ToString(location));
}

void MaxMRECsAd::CloseMREC() {
    platform::AdNetwork::Current().HideMrec();
}
