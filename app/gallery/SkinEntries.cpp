/*
 * Registers the skin page on two of its sub-pages and the dialogs that belong to skins. The page
 * is not opened through a manager: its template is instantiated under the scene's canvas, and the
 * entry fails if either is missing. Player data is written before the view is built, so the panel
 * starts from the prepared state.
 */
#include "app/gallery/Gallery.h"
#include "data/backend/CommHttpManager.h"
#include "data/player/DataManager.h"
#include "framework/core/ComponentEx.h"
#include "framework/text/LanguageManager.h"
#include "framework/ui/DialogMgr.h"
#include "platform/data/Resources.h"
#include "platform/loop/Engine.h"
#include "platform/scene/Instantiate.h"
#include "platform/ui/RecyclingList.h"
#include "shop/skin/PanelSkin.h"
#include "shop/skin/SkinManager.h"

namespace {

// Takes the dialog's name as a string, and answers whether a dialog was shown.
bool Open(const std::string& name, std::vector<std::any> args) {
    return DialogMgr::Instance().ShowDialog(name, std::move(args)) != nullptr;
}

// The skin page as the paged home shows it, on the given sub-page, for a player at level 35 with 2500
// coins who has unlocked the second bubble skin.
bool OpenSkinPage(int page) {
    DataManager::SetGold(2500, false);
    UserNetInfo info = CommHttpManager::GetUserInfo();
    info.CurrentLevel = 35;
    CommHttpManager::SaveUserInfo(info, false);
    SkinManager::Instance().UnLockBubbleSkin(1);
    platform::SceneObject* canvas = platform::Engine::Current().scene().Find("Canvas");
    const auto source = platform::Resources().LoadTemplate("Panel/PanelSkin");
    if (!canvas || !source) return false;
    platform::SceneObject* view = platform::Instantiate(*source, canvas);
    auto* panel = ComponentEx::GetOrAddComponent<PanelSkin>(view);
    // Page 0 needs no scrolling, so no timer is started; page 1 is reached by the delayed snap
    // below.
    if (page == 0) return true;
    const platform::Ref<PanelSkin> self(panel);
    platform::Engine::Current().timers().After(0.1, *panel, [self, page] {
        // Both the panel and its list are checked when the timer fires, and a missing one simply
        // skips the snap.
        if (platform::RecyclingList* list = self ? self->SkinTabView.Get() : nullptr)
            list->SnapTo(page, false);
    });
    return true;
}

const GalleryRegistrar kSkinBubbles("PanelSkin-bubble", [] { return OpenSkinPage(0); });
const GalleryRegistrar kSkinBackgrounds("PanelSkin-bg", [] { return OpenSkinPage(1); });

const GalleryRegistrar kSkinLevelTip("DialogSkinLevelTip", [] { return Open("DialogSkinLevelTip", {5}); });

constexpr int kJewelsTitle = 2703;

const GalleryRegistrar kUnlockSkin("DialogUnlockSkin", [] {
    // Named as the skin page names it: the skin's title in the current language.
    return Open("DialogUnlockSkin", {LanguageManager::GetStr(kJewelsTitle),
                                     SkinManager::Instance().GetCenterObj("skin_2_bubble")});
});

const GalleryRegistrar kSkinBuyCoin("DialogSkinBuyCoin", [] {
    // The balance of 500 is below the 800 handed to the dialog.
    DataManager::SetGold(500, false);
    return Open("DialogSkinBuyCoin", {true, 800});
});

// The tutorial's second step, pointing at the bubble sub-page's unlock button.
const GalleryRegistrar kSkinGuide("DialogSkinGuide", [] {
    platform::SceneObject* canvas = platform::Engine::Current().scene().Find("Canvas");
    const auto source = platform::Resources().LoadTemplate("Panel/Skin/Bubble");
    if (!canvas || !source) return false;
    platform::SceneObject* view = platform::Instantiate(*source, canvas);
    platform::SceneObject* target = view->FindInDescendants("Btn_Unlock");
    // The empty callbacks are spelled out as std::function<void()> because std::any keeps the
    // exact type it is given; a nullptr would be stored as another type.
    return Open("DialogSkinGuide", {target, 2, std::function<void()>(), std::function<void()>(), 1266});
});

}  // namespace
