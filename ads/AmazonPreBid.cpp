/*
 * Asks Amazon for a bid through MaxPools::PreBid and leaves the MAX call to the callback, which
 * loads a video unit or creates the banner view. Banner requests are numbered so that a late
 * answer can be told from the newest one, while each video format has a flag that sends its later
 * requests straight to MAX. The counter and both flags live in one State singleton.
 */
#include "ads/AmazonPreBid.h"

#include <memory>

#include "ads/MaxPools.h"
#include "data/backend/Config.h"
#include "framework/core/Singleton.h"
#include "platform/sdk/MaxSdk.h"

namespace {

using Format = platform::MaxSdk::Format;

// What the routines keep for the run.
struct State : Singleton<State> {
    int bannerRequests = 0;  // only the newest banner request's answer counts
    bool interRequested = false;
    bool rvRequested = false;
};

// The first call of a run pre-bids, then loads; every later one loads directly.
void RequestVideo(Format format, const std::string& unit, const std::string& slot, bool& requested) {
    if (requested) {
        platform::MaxSdk::Current().Load(format, unit);
        return;
    }
    // Set before the pre-bid is answered, so a second request during the wait loads directly
    // instead of pre-bidding again.
    requested = true;
    MaxPools::PreBid(format, unit, MaxPools::kVideoPreBidWidth, MaxPools::kVideoPreBidHeight, slot,
                     [format, unit] { platform::MaxSdk::Current().Load(format, unit); });
}

}  // namespace

void AmazonBanner::RequestBanner(const std::string& maxBannerAdUnitId) {
    const int request = ++State::Instance().bannerRequests;
    const MaxPools::BannerPreBid bid = MaxPools::BannerPreBidFor(platform::MaxSdk::Current().IsTablet());
    MaxPools::PreBid(Format::Banner, maxBannerAdUnitId, bid.width, bid.height, bid.slot,
                     [request, maxBannerAdUnitId] {
                         // With two calls in flight, request 1 finds the counter at 2 and creates
                         // nothing; request 2 matches and creates the view.
                         if (request == State::Instance().bannerRequests)
                             CreateMaxBannerAd(maxBannerAdUnitId);
                     });
}

void AmazonBanner::CreateMaxBannerAd(const std::string& maxBannerAdUnitId) {
    platform::MaxSdk::Current().CreateView(Format::Banner, maxBannerAdUnitId,
                                           platform::MaxSdk::ViewPosition::BottomCenter, kPlacement);
}

std::string AmazonInter::amazonInterstitialVideoSlotId() {
    return Config::Current().amazonInterid;
}

void AmazonInter::RequestVideoInterstitial(const std::string& maxInterAdUnitId) {
    RequestVideo(Format::Interstitial, maxInterAdUnitId, amazonInterstitialVideoSlotId(),
                 State::Instance().interRequested);
}

std::string AmazonRV::amazonRewardedVideoSlotId() {
    return Config::Current().amazonRvid;
}

void AmazonRV::RequestRewardedVideo(const std::string& maxRewardAdUnitId) {
    RequestVideo(Format::Rewarded, maxRewardAdUnitId, amazonRewardedVideoSlotId(),
                 State::Instance().rvRequested);
}
