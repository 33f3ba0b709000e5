#include "app/gallery/Gallery.h"
#include "framework/ui/DialogMgr.h"
#include "shell/GameStartup.h"

namespace {

// The wait overlay of a purchase still under way.
const GalleryRegistrar kBuyWait("DialogBuyWait", [] {
    GameStartup::CreateSceneRoots();
    return DialogMgr::Instance().ShowDialog(DialogName::DialogBuyWait, {}) != nullptr;
});

}  // namespace
