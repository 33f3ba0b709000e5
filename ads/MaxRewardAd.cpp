#include "ads/MaxRewardAd.h"

#include <string>
#include <utility>

#include "ads/AdManager.h"
#include "data/analytics/DotSend.h"
#include "data/player/DataManager.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "platform/sdk/AdNetwork.h"

void MaxRewardAd::ShowRewardedAd(const Reward& reward, RewardCallback callback) {
    const std::string location(ToString(reward.Label));
    const bool shown = platform::AdNetwork::Current().ShowRewarded(
        location, [reward, callback = std::move(callback)](bool earned) {
            if (!earned) return;
            DataManager::SetSkinShowIndex(DataManager::SkinShowIndex() + 1);
            if (callback) callback(reward);
            MsgDispatcher::SendMsg(nullptr, MsgName::MSG_REWARD, {reward});
        });
    if (shown) {
        DotSend::RvShow(location, "", "Max");
    } else {
        AdManager::AdLog("Max", "rv", location, "no ready ad");
    }
}
