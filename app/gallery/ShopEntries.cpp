#include "app/gallery/Gallery.h"
#include "data/backend/CommHttpManager.h"
#include "framework/ui/DialogMgr.h"
#include "platform/loop/Engine.h"
#include "platform/routine/Timers.h"
#include "platform/scene/SceneObject.h"
#include "shell/GameStartup.h"
#include "shell/ThirdPluginManager.h"

namespace {

// The wait overlay of a purchase still under way.
const GalleryRegistrar kBuyWait("DialogBuyWait", [] {
    GameStartup::CreateSceneRoots();
    return DialogMgr::Instance().ShowDialog(DialogName::DialogBuyWait, {}) != nullptr;
});

// A player past the tutorial levels, so that every section shows.
void PastTutorial() {
    GameStartup::CreateSceneRoots();
    UserNetInfo info = CommHttpManager::GetUserInfo();
    info.CurrentLevel = 30;
    CommHttpManager::SaveUserInfo(info, false);
}

// The shop with the store's products: the store answers a few frames after it is started, and the
// shop reads it when it opens.
const GalleryRegistrar kShop("DialogShop", [] {
    PastTutorial();
    auto* plugins = platform::SceneObject::Create("Main")->AddComponent<ThirdPluginManager>();
    plugins->InitIAP();
    platform::Engine::Current().timers().After(
        0.3, *plugins, [] { DialogMgr::Instance().ShowDialog(DialogName::DialogShop, {}); });
    return true;
});

// The shop while purchases are not available: the gold products at table prices, no packs.
const GalleryRegistrar kShopOffline("DialogShopOffline", [] {
    PastTutorial();
    return DialogMgr::Instance().ShowDialog(DialogName::DialogShop, {}) != nullptr;
});

}  // namespace
