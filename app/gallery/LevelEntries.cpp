#include "app/gallery/Gallery.h"
#include "framework/ui/PanelMgr.h"
#include "shell/GameStartup.h"

namespace {

// Level 1 as a new player first sees it.
const GalleryRegistrar kLevel("PanelGame", [] {
    GameStartup::StartLevel(1);
    return PanelMgr::Instance().current() != nullptr;
});

}  // namespace
