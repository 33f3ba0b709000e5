#include "app/gallery/Gallery.h"
#include "data/player/DataManager.h"
#include "framework/ui/DialogMgr.h"
#include "platform/sdk/ConsentPlatform.h"
#include "shell/CMPMgr.h"
#include "shell/DialogSetting.h"
#include "shell/UIGDPRBehaviour.h"

namespace {

// The first-run mode with every flag unset, as the start-up opens it.
bool OpenFirstRun() {
    UIGDPRBehaviour& screen = UIGDPRBehaviour::Panel();
    screen.InitData(false, true);
    return screen.isOpen();
}

const GalleryRegistrar kMain("UIGDPRPanel-main", OpenFirstRun);

const GalleryRegistrar kMore("UIGDPRPanel-more", [] {
    if (!OpenFirstRun()) return false;
    UIGDPRBehaviour::Panel().OnMoreButtonClicked();
    return true;
});

// The reset page as the settings dialog opens it, over the dialog.
const GalleryRegistrar kReset("UIGDPRPanel-reset", [] {
    if (!DialogMgr::Instance().ShowDialog(DialogName::DialogSetting, {false})) return false;
    const auto& open = DialogSetting::CurrentServices().OpenPrivacySettings;
    if (!open) return false;
    open();
    return UIGDPRBehaviour::Panel().isOpen();
});

// The consent platform's own form, reached through the start-up's consent flow.
const GalleryRegistrar kForm(
    "ConsentForm",
    [] {
        platform::ConsentPlatform& platform = platform::ConsentPlatform::Current();
        platform.script().status = platform::ConsentPlatform::ConsentStatus::Required;
        platform.script().closeSeconds = 10;
        CommConfigBean config = DataManager::CommConfig();
        config.Cmp.IsOpen = true;
        DataManager::SetCommConfig(config);
        CMPMgr::Instance().Start();
        return true;
    },
    30);

}  // namespace
