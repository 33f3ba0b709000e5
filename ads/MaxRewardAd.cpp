#include "ads/MaxRewardAd.h"

#include <utility>

#include "ads/AdManager.h"
#include "ads/MaxManager.h"
#include "ads/MaxPools.h"
#include "data/backend/Config.h"
#include "data/player/DataManager.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"

MaxRewardAd::MaxRewardAd()
    : MaxPoolAd("rv", platform::MaxSdk::Format::Rewarded, Config::Current().amazonRvid,
                {Config::RVKey(), Config::RVKey02(), Config::RVKey03()}) {}

void MaxRewardAd::InitializeRewardedAds() {
    Initialize(platform::MaxSdk::Format::Rewarded, MaxAdFormat::REWARDED,
               MaxManager::MaxNetIds ? MaxManager::MaxNetIds->rewardIds : std::vector<std::string>{});
}

void MaxRewardAd::ShowRewardedAd(const Reward& reward, Callback callback) {
    pool_.Show(std::string(ToString(reward.Label)), [reward, callback = std::move(callback)](bool paid) {
        if (!paid) return;
        DataManager::SetSkinShowIndex(DataManager::SkinShowIndex() + 1);
        if (callback) callback(reward);
        MsgDispatcher::SendMsg(nullptr, MsgName::MSG_REWARD, {reward});
        AdManager::AdLog("Max", "rv", "AdReceivedReward", "FinishRewarded");
    });
}
