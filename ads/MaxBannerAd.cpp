#include "ads/MaxBannerAd.h"

#include "platform/sdk/AdNetwork.h"

void MaxBannerAd::ShowBanner() {
    platform::AdNetwork::Current().ShowBanner();
}

void MaxBannerAd::HideBanner() {
    platform::AdNetwork::Current().HideBanner();
}

void MaxBannerAd::DestroyBanner() {
    platform::AdNetwork::Current().DestroyBanner();
}
