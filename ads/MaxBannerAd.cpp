#include "ads/MaxBannerAd.h"

#include "platform/sdk/MaxSdk.h"

void MaxBannerAd::ShowBanner() {
    platform::MaxSdk::Current().ShowBanner();
}

void MaxBannerAd::HideBanner() {
    platform::MaxSdk::Current().HideBanner();
}

void MaxBannerAd::DestroyBanner() {
    platform::MaxSdk::Current().DestroyBanner();
}
