/*
 * Runs rewarded videos through one UnitPool and turns a paid close into the player's reward.
 * LoadRewardedAd connects the SDK's events and starts the units; ShowRewardedAd gives the pool two
 * continuations, one for the message and one for the payout.
 */
#include "ads/AdMobRewardAd.h"

#include <utility>

#include "ads/AdManager.h"
#include "ads/AdmobPools.h"
#include "data/backend/Config.h"
#include "data/player/DataManager.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"

AdMobRewardAd::AdMobRewardAd()
    : pool_(AdmobPools::Rules("rv"),
            AdmobPools::Network(platform::AdmobSdk::Format::Rewarded, Config::Current().admobAmazonRvid),
            {Config::AdmobReward(), Config::AdmobReward02(), Config::AdmobReward03()}) {}

void AdMobRewardAd::LoadRewardedAd(const std::string& location) {
    UnitPool& units = pool();
    if (units.IsInit()) return;
    AdManager::AdLog("AdMob", "rv", location, "LoadRewardedAd");
    AdmobPools::RegisterEventHandlers(platform::AdmobSdk::Format::Rewarded, units, MaxAdFormat::REWARDED);
    units.Initialize(
        AdmobPools::ServerIds("rv", AdmobAdMgr::AdmobNetIds ? &AdmobAdMgr::AdmobNetIds->rewardIds : nullptr));
}

void AdMobRewardAd::ShowRewardedAd(const Reward& reward, AdServices::RewardCallback callback) {
    // Both continuations hold their own copy of the reward, because they can run after the
    // caller's reference has gone.
    pool().Show(
        std::string(ToString(reward.Label)),
        [reward, callback = std::move(callback)](bool paid) {
            if (!paid) return;
            // Raised before the callback, so a caller that reads the index there sees the new
            // value.
            DataManager::SetSkinShowIndex(DataManager::SkinShowIndex() + 1);
            if (callback) callback(reward);
            AdManager::AdLog("AdMob", "rv", "AdReceivedReward", "FinishRewarded");
        },
        [reward] { MsgDispatcher::SendMsg(&Instance(), MsgName::MSG_REWARD, {reward}); });
}

double AdMobRewardAd::HighestRevenue() {
    return pool().CurrentHeightRevenue();
}

int AdMobRewardAd::NotFindReadyAds(int interval, const std::string& /*location*/) {
    return pool().NotFindReadyAds(interval);
}
