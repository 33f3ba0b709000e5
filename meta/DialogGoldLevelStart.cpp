/*
 * Offers the gold level and, on a start click, enters it and switches to the game panel. The open
 * type kept by OnInit goes out with both the show event and the click event.
 */
#include "meta/DialogGoldLevelStart.h"

#include "data/analytics/DotManager.h"
#include "data/player/DataManager.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/AnyArgs.h"
#include "framework/core/MyUtilities.h"
#include "framework/ui/PanelMgr.h"
#include "meta/GoldLevelManager.h"
#include "platform/scene/SceneObject.h"

void DialogGoldLevelStart::OnInit(std::vector<std::any> args) {
    showStyle(DialogShowStyle::Custom);
    // Read before args is moved into the base call below.
    openType = ArgOr<int>(args, 0);
    DialogBase::OnInit(std::move(args));
    DotManager::Instance().sendEvent("coin_start_dialog_show", DottingType::Tga,
                                     DotManager::EventValues{{"showtype", openType}});
}

void DialogGoldLevelStart::OnClick(platform::Transform& target) {
    if (MyUtilities::IsFastClick()) return;
    DialogBase::OnClick(target);
    const std::string& name = target.gameObject().name();
    if (name == "Btn_Close") {
        AudioManager::Instance().PlaySounds("ui_back");
        Close();
    } else if (name == "Btn_Start") {
        AudioManager::Instance().PlaySounds("ui.button");
        // A dialog that is already closing must not enter the level again.
        if (isClose) return;
        StartGoldLevel();
        Close();
    }
}

void DialogGoldLevelStart::StartGoldLevel() {
    GoldLevelManager& gold = GoldLevelManager::Instance();
    // Returning here sends no click event and enters nothing; OnClick still closes the dialog
    // afterwards.
    if (DataManager::LoginDays() <= 1 || gold.TodayGoldLevelChallenged()) return;
    DotManager::Instance().sendEvent("coin_start_click", DottingType::Tga,
                                     DotManager::EventValues{{"showtype", openType}});
    gold.EnterGoldLevel(GoldLevelManager::kHomeEntry, false);
    // The panel gets the current level less one, so level 5 is passed as 4.
    PanelMgr::Instance().SwitchingPanel(PanelName::PanelGame, {gold.curLevel() - 1, 0});
}
