#include <string>

#include "app/gallery/Gallery.h"
#include "data/player/DataManager.h"
#include "framework/ui/DialogMgr.h"
#include "platform/loop/Engine.h"
#include "platform/net/Reachability.h"
#include "platform/routine/Timers.h"
#include "shell/DialogOffLine.h"

namespace {

// The offline dialog of the loading screen with `networkType` as the remote configuration's.
DialogOffLine* OpenOffline(int networkType) {
    CommConfigBean config = DataManager::CommConfig();
    config.networkConfig = networkType;
    DataManager::SetCommConfig(config);
    return dynamic_cast<DialogOffLine*>(
        DialogMgr::Instance().ShowDialog(DialogName::DialogOffLine, {std::string("loading")}));
}

const GalleryRegistrar kContinueOrReconnect("DialogOffLine-2", [] { return OpenOffline(2) != nullptr; });
const GalleryRegistrar kQuit("DialogOffLine-3", [] { return OpenOffline(3) != nullptr; });
const GalleryRegistrar kContinue("DialogOffLine-4", [] { return OpenOffline(4) != nullptr; });

// Reconnect pressed while the network stays away: the wait shows until the countdown gives up.
const GalleryRegistrar kReconnecting("DialogOffLine-reconnecting", [] {
    platform::Reachability::Set(false);
    DialogOffLine* dialog = OpenOffline(2);
    if (!dialog || !dialog->Btn_Reconnect) return false;
    platform::Engine::Current().timers().After(0.5, *dialog, [dialog] {
        if (dialog->Btn_Reconnect) dialog->OnClick(dialog->Btn_Reconnect->transform());
    });
    return true;
});

}  // namespace
