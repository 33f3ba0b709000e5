/*
 * Turns a rewarded-video request into a payout by way of the shared pool. InitializeRewardedAds
 * has to run first, because it routes the SDK's events here and starts the pool. ShowRewardedAd
 * stores the request; the SDK's reward event only marks the pending show, and its hidden event
 * lets the pool settle it. A paid answer ends in FinishRewarded, while revenue events skip the
 * pool and go straight to the report.
 */
#include "ads/MaxRewardAd.h"

#include <utility>

#include "ads/AdManager.h"
#include "ads/MaxManager.h"
#include "ads/MaxPools.h"
#include "data/backend/Config.h"
#include "data/player/DataManager.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"

// The slot and the unit ids are read from Config once, at construction.
MaxRewardAd::MaxRewardAd()
    : MaxPoolAd("rv", platform::MaxSdk::Format::Rewarded, Config::Current().amazonRvid,
                {Config::RVKey(), Config::RVKey02(), Config::RVKey03()}) {}

void MaxRewardAd::InitializeRewardedAds() {
    platform::MaxSdk::Listener listener;
    listener.loaded = Handler(*this, &MaxRewardAd::OnRewardedAdLoadedEvent);
    listener.loadFailed = Handler(*this, &MaxRewardAd::OnRewardedAdLoadFailedEvent);
    listener.displayed = Handler(*this, &MaxRewardAd::OnRewardedAdDisplayedEvent);
    listener.displayFailed = Handler(*this, &MaxRewardAd::OnRewardedAdFailedToDisplayEvent);
    listener.clicked = Handler(*this, &MaxRewardAd::OnRewardedAdClickedEvent);
    listener.hidden = Handler(*this, &MaxRewardAd::OnRewardedAdHiddenEvent);
    listener.receivedReward = Handler(*this, &MaxRewardAd::OnRewardedAdReceivedRewardEvent);
    listener.revenuePaid = Handler(*this, &MaxRewardAd::OnRewardedAdRevenuePaidEvent);
    // The replacement ids are read at this moment, so they must have arrived by now to count.
    // None, or an empty list, keeps the built-in units.
    Initialize(platform::MaxSdk::Format::Rewarded, std::move(listener),
               MaxManager::MaxNetIds ? MaxManager::MaxNetIds->rewardIds : std::vector<std::string>{});
}

void MaxRewardAd::ShowRewardedAd(const Reward& reward, Callback callback) {
    // Stored before the pool is asked, since Show can answer within the call. An answer of false
    // calls nothing.
    _reward = reward;
    _receiveRewardAction = std::move(callback);
    // The pool answers true only for a show MAX rewarded, closeFrames after its close; the pool's
    // frame wait dies with it, and it with this wrapper.
    pool_.Show(std::string(ToString(reward.Label)), [this](bool paid) {
        if (paid) FinishRewarded();
    });
}

void MaxRewardAd::FinishRewarded() {
    // Raised before the callback and the message, so both come after the new count.
    DataManager::SetSkinShowIndex(DataManager::SkinShowIndex() + 1);
    // Emptied before the call, so a callback that starts another show does not wipe the callback
    // stored for that show.
    const Callback callback = std::exchange(_receiveRewardAction, nullptr);
    if (callback) callback(_reward);
    MsgDispatcher::SendMsg(nullptr, MsgName::MSG_REWARD, {_reward});
    AdManager::AdLog("Max", "rv", "AdReceivedReward", "FinishRewarded");
}

void MaxRewardAd::OnRewardedAdLoadedEvent(const std::string& adUnitId, const AdInfo& adInfo) {
    pool_.OnLoaded(adUnitId, MaxPools::ToUnitInfo(adInfo));
}

void MaxRewardAd::OnRewardedAdLoadFailedEvent(const std::string& adUnitId, int errorCode) {
    pool_.OnLoadFailed(adUnitId, errorCode);
}

void MaxRewardAd::OnRewardedAdDisplayedEvent(const std::string& adUnitId, const AdInfo& adInfo) {
    pool_.OnDisplayed(adUnitId, MaxPools::ToUnitInfo(adInfo));
}

void MaxRewardAd::OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, int errorCode) {
    pool_.OnDisplayFailed(adUnitId, errorCode);
}

void MaxRewardAd::OnRewardedAdClickedEvent(const std::string& adUnitId, const AdInfo& adInfo) {
    pool_.OnClicked(adUnitId, MaxPools::ToUnitInfo(adInfo));
}

void MaxRewardAd::OnRewardedAdHiddenEvent(const std::string& adUnitId, const AdInfo&) {
    pool_.OnHidden(adUnitId);
}

// Pays nothing yet: the pool keeps the mark until the hidden event settles the show.
void MaxRewardAd::OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const AdInfo&) {
    pool_.OnReceivedReward(adUnitId);
}

void MaxRewardAd::OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& adInfo) {
    MaxPools::SendRevenue(adUnitId, adInfo, MaxAdFormat::REWARDED);
}
