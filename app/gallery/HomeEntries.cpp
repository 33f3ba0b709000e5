#include "app/gallery/Gallery.h"
#include "data/backend/CommHttpManager.h"
#include "data/player/DataManager.h"
#include "framework/core/ProfileMgr.h"
#include "framework/ui/PanelMgr.h"
#include "platform/json/JsonRecord.h"
#include "shell/DebugOptions.h"
#include "shop/PromotionManager.h"

namespace {

// The home of a player at level 30 on a second day, with the remote configuration switching every
// meta feature on: daily challenge, tasks, gold levels and cross-promotion; the packs' record was
// last saved long ago, so the daily pack and the 18-hour pack are both on offer.
bool OpenHome() {
    PromotionModel packs;
    packs.updateData = 1;
    for (int i = 0; i < 6; ++i) packs.list.push_back({i, false, 0, 12 + i});
    ProfileMgr::SaveString(std::string(PromotionManager::modeKey), platform::ToJsonText(packs));
    CommConfigBean config = DataManager::CommConfig();
    config.DailyChallenge = true;
    config.missionCtrl = true;
    config.coin_level = true;
    config.MoreGames.IsOpen = true;
    DataManager::SetCommConfig(config);
    DataManager::SetLoginDays(2);
    DataManager::SetLoginCount(2);
    UserNetInfo info = CommHttpManager::GetUserInfo();
    info.CurrentLevel = 30;
    CommHttpManager::SaveUserInfo(info, false);
    PanelMgr::Instance().SwitchingPanel(PanelName::PanelMapGame, {false});
    return PanelMgr::Instance().isShowPanel(PanelName::PanelMapGame);
}

const GalleryRegistrar kHome("PanelMapGame", OpenHome);

// The same home with the testers' panel shown by its debug option.
const GalleryRegistrar kHomeWithTestPanel("PanelMapGame-gm", [] {
    if (!OpenHome()) return false;
    DebugOptions::Current().SetIsShow(true);
    return true;
});

}  // namespace
