/*
 * Fills in one level button and records its place in LevelSelectController's shared state, which
 * Select later updates when the button is pressed.
 */
#include "meta/SelectLevel.h"

#include <string>

#include "framework/core/ProfileMgr.h"
#include "meta/LevelSelectController.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

void SelectLevel::Start() {
    if (auto* button = GetComponent<platform::Button>())
        button->onClick.AddListener(*this, [this] { Select(); });
}

void SelectLevel::SetLevel(int id) {
    using Controller = LevelSelectController;
    ID = id;
    if (MapName) MapName->SetText(std::to_string(id));
    if (id == Controller::LastVisit) Controller::LastVisitLoc = transform().position();
    if (Controller::NewUnlockedLevel != -1) {
        // With NewUnlockedLevel at 8, button 7 becomes LastButton and button 8 NewButton; -1 means
        // no new level.
        if (id + 1 == Controller::NewUnlockedLevel) Controller::LastButton = this;
        if (id == Controller::NewUnlockedLevel) Controller::NewButton = this;
    }
    auto* button = GetComponent<platform::Button>();
    if (button) button->SetInteractable(true);
    const bool interactive = button && button->IsInteractable();
    if (StarContainer) StarContainer->SetActive(interactive);
    if (!interactive) return;
    // Each interactive button overwrites this, so the last one numbered wins; buttons must be
    // numbered in ascending order for it to be the highest.
    Controller::HighestButton = this;
    const int stars = ProfileMgr::GetInt("LevelStar-" + std::to_string(id));
    Controller::AddStar(stars);
    // A stored count of 2 lights Stars[0] and Stars[1] and turns the rest off.
    for (size_t i = 0; i < Stars.size(); ++i)
        if (Stars[i]) Stars[i]->SetActive(static_cast<int>(i) < stars);
}

void SelectLevel::Select() {
    ProfileMgr::SaveInt("LastVisitedLevel", ID);
    LevelSelectController::LastVisit = ID;
    LevelSelectController::ShowPlayDialog(ID);
}
