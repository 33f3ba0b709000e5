#include "ads/MaxMRECsAd.h"

#include "platform/sdk/MaxSdk.h"

bool MaxMRECsAd::IsReady() {
    return platform::MaxSdk::Current().IsMrecLoaded();
}

void MaxMRECsAd::ShowMREC(MrecLocation location) {
    platform::MaxSdk::Current().ShowMrec(ToString(location));
}

void MaxMRECsAd::CloseMREC() {
    platform::MaxSdk::Current().HideMrec();
}
