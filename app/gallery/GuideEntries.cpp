/*
 * Registers the tutorial dialogs and the help dialog as gallery entries. A tutorial entry starts a
 * level, lets the guide manager check its row, then opens the dialog over the current panel,
 * passing on-screen positions where the entry supplies them. Those positions are read from the
 * live panel, so the level has to be started first. An opener answers false when the dialog does
 * not come up.
 */
#include <any>
#include <functional>
#include <vector>

#include "app/gallery/Gallery.h"
#include "framework/ui/DialogMgr.h"
#include "framework/ui/PanelMgr.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/SceneObject.h"
#include "screens/GuideManager.h"
#include "screens/PanelGame.h"
#include "shell/GameStartup.h"

namespace {

using Args = std::function<std::vector<std::any>(const PanelGame&)>;

// A missing object gives a zero vector, so the argument list keeps its length and its first
// element stays a position.
std::any WorldOf(const platform::SceneObject* object) {
    return object ? object->transform().position() : platform::Vec3{};
}

// The tutorial dialog `name` over level `level` as the test start opens it, its tutorial row chosen,
// with the arguments the panel would give.
bool OverLevel(int level, DialogName name, const Args& args = {}) {
    GameStartup::StartLevel(level);
    const auto* panel = dynamic_cast<const PanelGame*>(PanelMgr::Instance().current());
    // The cast is also null when no panel is current, so the entry fails before the guide is
    // checked.
    if (!panel) return false;
    GuideManager::Instance().CheckGuide();
    // `args` is empty for dialogs that take no arguments; it is tested first because calling an
    // empty std::function throws.
    return DialogMgr::Instance().ShowDialog(name, args ? args(*panel) : std::vector<std::any>{}) != nullptr;
}

const GalleryRegistrar kNew("DialogNewGuide", [] { return OverLevel(1, DialogName::DialogNewGuide); });
const GalleryRegistrar kChange("DialogChangeGuide", [] {
    return OverLevel(2, DialogName::DialogChangeGuide, [](const PanelGame& panel) {
        return std::vector<std::any>{WorldOf(panel.Shoot ? &panel.Shoot->gameObject() : nullptr)};
    });
});
const GalleryRegistrar kShoot("DialogShootGuide", [] {
    return OverLevel(3, DialogName::DialogShootGuide, [](const PanelGame& panel) {
        return std::vector<std::any>{WorldOf(panel.ShootAngle.Get())};
    });
});
const GalleryRegistrar kBomb("DialogPropGuide-1001", [] {
    return OverLevel(4, DialogName::DialogPropGuide, [](const PanelGame& panel) {
        return std::vector<std::any>{WorldOf(panel.Btn_Bomb.Get()), -1};
    });
});
const GalleryRegistrar kFireStep2("DialogPropGuide-1002-step2", [] {
    return OverLevel(6, DialogName::DialogPropGuide, [](const PanelGame& panel) {
        return std::vector<std::any>{WorldOf(panel.Btn_Fire.Get()), 1};
    });
});
const GalleryRegistrar kBubble("DialogBubbleGuide",
                               [] { return OverLevel(7, DialogName::DialogBubbleGuide); });
const GalleryRegistrar kAnimation("DialogAnimationGuide",
                                  [] { return OverLevel(9, DialogName::DialogAnimationGuide); });
const GalleryRegistrar kGold("DialogGoldLevelGuide",
                             [] { return OverLevel(1, DialogName::DialogGoldLevelGuide); });
const GalleryRegistrar kHelp("DialogHelp", [] {
    return DialogMgr::Instance().ShowDialog(DialogName::DialogHelp, {}) != nullptr;
});

}  // namespace
