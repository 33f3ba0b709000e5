/*
 * Runs the cross-promotion from banner click to reward, with saved marks as its only state.
 * ClickBanner opens the link and notes the banner as waiting; CheckHaveWaitGetReward, called on
 * the player's return, asks the shop for the chest and marks the banner as paid. The red-dot
 * message goes out after the marks are saved, so listeners read the new state.
 */
#include "meta/MoreGamesManager.h"

#include <string>

#include "data/analytics/DotManager.h"
#include "data/player/DataManager.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/ProfileMgr.h"
#include "framework/core/ServiceSlot.h"
#include "platform/core/Log.h"
#include "shell/OpenLink.h"

namespace {

// Each banner has its own mark: banner 2 gives "MoreGamesRewardGetKey_2".
std::string RewardKey(int banner) {
    return std::string(MoreGamesManager::MoreGamesRewardGetKey) + std::to_string(banner);
}

bool IsBanner(int banner) {
    return banner == 1 || banner == 2;
}

using Slot = ServiceSlot<MoreGamesManager::Services>;

}  // namespace

void MoreGamesManager::SetServices(Services services) {
    Slot::Set(std::move(services));
}

const MoreGamesManager::Services& MoreGamesManager::CurrentServices() {
    return Slot::Get();
}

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

std::string MoreGamesManager::GetUrlByIndex(int position) const {
    const auto& urls = DataManager::CommConfig().MoreGames.URLS;
    if (position < 0 || position >= static_cast<int>(urls.size())) return {};
    return urls[static_cast<size_t>(position)];
}

void MoreGamesManager::ClickBanner(int banner) {
    if (!IsBanner(banner)) {
        platform::Log::Error("MoreGamesManager: no banner " + std::to_string(banner));
        return;
    }
    // Banners count from 1 and the link list from 0, so banner 1 takes the link at index 0.
    const std::string link = GetUrlByIndex(banner - 1);
    if (link.empty()) return;
    // A link the platform refused or could not open earns nothing: the player never left.
    if (!OpenLink("MoreGamesManager", link)) return;
    const bool first = CheckHaveReward(banner);
    // The number packs banner and reward state: banner 1 sends 1 while its reward is due and 2
    // once paid, banner 2 sends 3 and 4.
    DotManager::Instance().sendEvent("mg_page_click", DottingType::Tga,
                                     DotManager::EventValues{{"game", banner * 2 - (first ? 1 : 0)}});
    if (first) ProfileMgr::SaveInt(MoreGamesWaitGetKey, banner);
}

void MoreGamesManager::CheckHaveWaitGetReward(const std::function<void()>& callback) {
    const int banner = ProfileMgr::GetInt(MoreGamesWaitGetKey);
    // IsBanner also rejects 0, the value written back after a payment, so a paid reward is not
    // granted twice.
    if (IsOpen() && IsBanner(banner)) {
        const auto& grant = CurrentServices().GetMoreGameRaward;
        // The marks below change only after a successful grant; an empty function counts as a
        // refusal.
        if (grant && grant()) {
            DotManager::Instance().sendEvent("mg_reward", DottingType::Tga,
                                             DotManager::EventValues{{"from", banner}});
            ProfileMgr::SaveInt(RewardKey(banner), 1);
            ProfileMgr::SaveInt(MoreGamesWaitGetKey, 0);
            MsgDispatcher::SendMsg(this, MsgName::MSG_MORE_GAMES_VIEW_RED_SHOW, {});
            // Returning here skips the callback, which runs only when nothing was paid.
            return;
        }
        // The reward stays waiting for a later return; this one goes on as if none were due.
        platform::Log::Warning("MoreGamesManager: the shop granted no chest for banner " +
                               std::to_string(banner) + "; the reward keeps waiting");
    }
    if (callback) callback();
}
