/*
 * Registers the settings dialog, opened by itself, over a started level and with its language
 * panel, along with the confirm and delete dialogs. Most entries finish in one call, but the
 * language one answers true first and leaves a timer to open the panel half a second later.
 */
#include "app/gallery/Gallery.h"
#include "framework/ui/DialogMgr.h"
#include "platform/loop/Engine.h"
#include "platform/routine/Timers.h"
#include "platform/scene/SceneObject.h"
#include "shell/DialogSetting.h"
#include "shell/GameStartup.h"

namespace {

bool Open(DialogName name, std::vector<std::any> args) {
    return DialogMgr::Instance().ShowDialog(name, std::move(args)) != nullptr;
}

const GalleryRegistrar kHome("DialogSetting", [] { return Open(DialogName::DialogSetting, {false}); });

const GalleryRegistrar kLevel("DialogSetting-level", [] {
    GameStartup::StartLevel(1);
    return Open(DialogName::DialogSetting, {true});
});

const GalleryRegistrar kLanguages("DialogSetting-language", [] {
    auto* dialog =
        dynamic_cast<DialogSetting*>(DialogMgr::Instance().ShowDialog(DialogName::DialogSetting, {false}));
    if (!dialog || !dialog->Language) return false;
    // The panel opens once the dialog is shown, as a tap on its row does.
    platform::Engine::Current().timers().After(0.5, *dialog, [dialog] {
        // Tested again because this runs later than the check that let the entry succeed.
        if (dialog->Language) dialog->Language->SetActive(true);
    });
    return true;
});

const GalleryRegistrar kConfirm("DialogConfirm", [] { return Open(DialogName::DialogConfirm, {1073}); });

const GalleryRegistrar kDelete("DialogDelete", [] { return Open(DialogName::DialogDelete, {}); });

}  // namespace
