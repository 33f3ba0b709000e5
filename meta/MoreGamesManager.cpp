#include "meta/MoreGamesManager.h"

#include <string>

#include "data/analytics/DotManager.h"
#include "data/player/DataManager.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/ProfileMgr.h"

namespace {

std::string RewardKey(int banner) {
    return std::string(MoreGamesManager::MoreGamesRewardGetKey) + std::to_string(banner);
}

}  // namespace

bool MoreGamesManager::IsOpen() const {
    return DataManager::CommConfig().MoreGames.IsOpen && DataManager::LoginCount() > 1;
}

bool MoreGamesManager::IsShowRed() const {
    return IsOpen() && ProfileMgr::GetInt(MoreGamesOpenKey) == 0;
}

bool MoreGamesManager::CheckHaveReward(int banner) const {
    return ProfileMgr::GetInt(RewardKey(banner)) == 0;
}

bool MoreGamesManager::IsHaveNotReceive() const {
    return IsOpen() && (CheckHaveReward(1) || CheckHaveReward(2));
}

void MoreGamesManager::ShowMoreGamesUI() {
    ProfileMgr::SaveInt(MoreGamesOpenKey, 1);
    MsgDispatcher::SendMsg(this, MsgName::MSG_MORE_GAMES_VIEW_RED_SHOW, {});
}

void MoreGamesManager::CheckHaveWaitGetReward(const std::function<void()>& callback) {
    const int banner = ProfileMgr::GetInt(MoreGamesWaitGetKey);
    if (IsOpen() && banner != 0) {
        DotManager::Instance().sendEvent("mg_reward", DottingType::Tga,
                                         DotManager::EventValues{{"from", banner}});
        ProfileMgr::SaveInt(RewardKey(banner), 1);
        ProfileMgr::SaveInt(MoreGamesWaitGetKey, 0);
        if (GetMoreGameRaward) GetMoreGameRaward();
        MsgDispatcher::SendMsg(this, MsgName::MSG_MORE_GAMES_VIEW_RED_SHOW, {});
        return;
    }
    if (callback) callback();
}
