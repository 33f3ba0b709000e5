#include "app/gallery/Gallery.h"
#include "data/player/DataManager.h"
#include "framework/core/ProfileMgr.h"
#include "framework/ui/DialogMgr.h"
#include "meta/MoreGamesManager.h"

namespace {

bool Open(DialogName name, std::vector<std::any> args) {
    return DialogMgr::Instance().ShowDialog(name, std::move(args)) != nullptr;
}

// Cross-promotion on, with two links, for a player on a second start.
void PromotionOn() {
    CommConfigBean config = DataManager::CommConfig();
    config.MoreGames.IsOpen = true;
    config.MoreGames.URLS = {"https://example.org/game1", "https://example.org/game2"};
    DataManager::SetCommConfig(config);
    DataManager::SetLoginCount(2);
}

const GalleryRegistrar kGoldLevel("DialogGoldLevelStart", [] {
    DataManager::SetLoginDays(2);
    return Open(DialogName::DialogGoldLevelStart, {1});
});

const GalleryRegistrar kMoreGames("DialogMoreGame", [] {
    PromotionOn();
    return Open(DialogName::DialogMoreGame, {1});
});

// Banner 1's reward already given: only banner 2 keeps its chest badge.
const GalleryRegistrar kMoreGamesRewarded("DialogMoreGame-one-rewarded", [] {
    PromotionOn();
    ProfileMgr::SaveInt(std::string(MoreGamesManager::MoreGamesRewardGetKey) + "1", 1);
    return Open(DialogName::DialogMoreGame, {2});
});

}  // namespace
