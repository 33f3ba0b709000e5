#pragma once

#include <string>

// Amazon's pre-bid routines of their own, which nothing in the game calls: MAX's wrappers carry their
// own pre-bid path. Main thread only.

class AmazonBanner {
  public:
    AmazonBanner() = delete;

    static constexpr const char* kPlacement = "MY_BANNER_PLACEMENT";

    // Drops the answer of an earlier request, pre-bids the banner size of the device and, answered
    // either way, creates the MAX banner.
    static void RequestBanner(const std::string& maxBannerAdUnitId);
    static void CreateMaxBannerAd(const std::string& maxBannerAdUnitId);
};

class AmazonInter {
  public:
    AmazonInter() = delete;

    static std::string amazonInterstitialVideoSlotId();
    // The run's first call pre-bids the video, then loads the unit; later calls load at once.
    static void RequestVideoInterstitial(const std::string& maxInterAdUnitId);
};

class AmazonRV {
  public:
    AmazonRV() = delete;

    static std::string amazonRewardedVideoSlotId();
    // The run's first call pre-bids the video, then loads the unit; later calls load at once.
    static void RequestRewardedVideo(const std::string& maxRewardAdUnitId);
};
