#include "meta/MapGm.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "screens/AdServices.h"

namespace {

// Binds a button of the panel to a command, for as long as the panel lives (the home panel listens
// to the same button by its name and does nothing with it).
void Bind(MapGm& panel, const char* name, void (MapGm::*command)()) {
    platform::SceneObject* object = panel.gameObject().Find(name);
    auto* button = object ? object->GetComponent<platform::Button>() : nullptr;
    if (!button) return;
    button->onClick.AddListener(panel, [&panel, command] { (panel.*command)(); });
}

}  // namespace

void MapGm::Awake() {
    Ins = this;
    Bind(*this, "Btn_PlayRV", &MapGm::PlayRV);
    Bind(*this, "Btn_PlayInter", &MapGm::PlayInter);
    Hide();
}

void MapGm::Show() {
    gameObject().SetActive(true);
}

void MapGm::Hide() {
    gameObject().SetActive(false);
}

void MapGm::PlayRV() {
    if (const auto& show = AdServices::Get().ShowRv) show(Reward{RewardLocation::test, 0}, nullptr);
}

void MapGm::PlayInter() {
    if (const auto& show = AdServices::Get().ShowInter) show(InterLocation::test, nullptr);
}
