#include "app/gallery/Gallery.h"
#include "data/backend/CommHttpManager.h"
#include "data/player/DataManager.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/ProfileMgr.h"
#include "framework/ui/PanelMgr.h"
#include "meta/LevelSelectController.h"

namespace {

void SetLevel(int level) {
    UserNetInfo info = CommHttpManager::GetUserInfo();
    info.CurrentLevel = level;
    CommHttpManager::SaveUserInfo(info, false);
}

// The retired paged home on its game page, for a player at level 30 (skins unlocked) with a new
// offer marked on the shop tab; the skin tutorial was seen.
const GalleryRegistrar kPagedHome("PanelMap", [] {
    SetLevel(30);
    DataManager::SetIsShowSkinGuide(true);
    PanelMgr::Instance().SwitchingPanel("PanelMap", {false});
    MsgDispatcher::SendMsg(nullptr, MsgName::SHOW_TAB_REDPOINT, {0, true});
    return PanelMgr::Instance().isShowPanel("PanelMap");
});

// The level-select scene once its 120 buttons are numbered: the first seven levels won with one to
// three stars, the icon on the last visited level 8.
const GalleryRegistrar kLevelSelect(
    "LevelSelectController",
    [] {
        for (int level = 1; level <= 7; ++level)
            ProfileMgr::SaveInt("LevelStar-" + std::to_string(level), 1 + level % 3);
        LevelSelectController::LastVisit = 8;
        return LevelSelectController::OpenScene() != nullptr;
    },
    200);

}  // namespace
