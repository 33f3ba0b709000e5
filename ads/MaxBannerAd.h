#pragma once

// MAX's bottom banner. Until its wrapper lands, the ad network stand-in of the platform serves it.
class MaxBannerAd {
  public:
    MaxBannerAd() = delete;

    // The revenue of the last loaded banner, US dollars.
    static inline double CurrentHeightRevenue = 0;

    static void ShowBanner();
    static void HideBanner();
    static void DestroyBanner();
};
