/*
 * Finds the "Btn_" objects below a component when it starts and leads their presses to the virtual
 * OnClick, where a subclass adds its own handling to the analytics event.
 */
#include "meta/PanelMapBase.h"

#include <string>
#include <vector>

#include "data/analytics/DotManager.h"
#include "framework/core/ComponentEx.h"
#include "framework/core/MyUtilities.h"
#include "framework/ui/ButtonEx.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"

namespace {

// Searches depth first and also looks inside matches, so a button nested in another is found too.
// The starting object itself is not tested.
void CollectButtons(platform::SceneObject& object, std::vector<platform::SceneObject*>& out) {
    for (platform::SceneObject* child : object.children()) {
        if (child->name().starts_with("Btn_")) out.push_back(child);
        CollectButtons(*child, out);
    }
}

}  // namespace

void PanelMapBase::OnStart() {
    AddClick();
    SingletonGetMono<PanelMapBase>::OnStart();
}

void PanelMapBase::AddClick() {
    std::vector<platform::SceneObject*> buttons;
    CollectButtons(gameObject(), buttons);
    for (platform::SceneObject* object : buttons) {
        platform::Transform& target = object->transform();
        if (auto* button = object->GetComponent<platform::Button>()) {
            button->onClick.AddListener(*this, [this, &target] { OnClick(target); });
            continue;
        }
        auto* button = ComponentEx::GetOrAddComponent<ButtonEx>(object);
        // This callback is stored on another object, so it holds a Ref and tests it, in case the
        // button outlives this component.
        const platform::Ref<PanelMapBase> self(this);
        button->onLeftClick = [self](platform::Transform& t) {
            if (self) self->OnClick(t);
        };
    }
}

void PanelMapBase::OnClick(platform::Transform& target) {
    if (MyUtilities::IsFastClick()) return;
    DotManager::Instance().sendEvent(
        "home_click", DottingType::Tga,
        DotManager::EventValues{{"home_click_type", target.gameObject().name()}});
}
