/*
 * Shows the offline notice and lets the player continue, wait briefly or quit, as the remote
 * configuration dictates. OnInit passes to InitData, which takes the place from the argument,
 * picks networkType from one of two configuration values and calls SetType to reveal the matching
 * buttons and text. Clicks are reported to analytics and then end in ContinueGame or QuitGame, at
 * once or through a short countdown. Both of those close the dialog.
 */
#include "shell/DialogOffLine.h"

#include <utility>

#include "board/GlobalData.h"
#include "data/analytics/DotManager.h"
#include "data/player/DataManager.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/AnyArgs.h"
#include "framework/core/MyUtilities.h"
#include "framework/ui/PanelMgr.h"
#include "platform/scene/BindTo.h"
#include "shell/TimeManager.h"

namespace {

void SetShown(const platform::Ref<platform::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

DialogOffLine::DialogOffLine() {
    dynamicLoad.Field(Btn_Continue, "Btn_Continue");
    dynamicLoad.Field(Btn_Reconnect, "Btn_Reconnect");
    dynamicLoad.Field(Btn_Quit, "Btn_Quit");
    dynamicLoad.Field(Btn_Close, "Btn_Close");
    dynamicLoad.Field(Countdown, "Countdown");
    dynamicLoad.Field(Text_Des1, "Text_Des1");
}

void DialogOffLine::OnInitSkinFront() {
    SetMainSkinPath("Dialog/DialogOffLine");
}

void DialogOffLine::OnInit(std::vector<std::any> args) {
    alpha(0.5f);
    // A tap beside it must not dismiss it: without buttons only the back key closes it.
    maskStyle(DialogMaskSytle::None);
    showStyle(DialogShowStyle::Custom);
    layerType(LayerType::Notice);
    // The base stores the arguments, and InitData reads them back through dialogArgs(), so it has
    // to come after this call.
    DialogBase::OnInit(std::move(args));
    InitData();
}

void DialogOffLine::InitData() {
    if (!dialogArgs().empty()) offline_time_ = ArgOrLog<std::string>(dialogArgs(), 0, "", "DialogOffLine");
    // SetType only switches things on, so these four are hidden first. Btn_Close isn't among them
    // and keeps the state the skin gives it.
    for (const auto* button : {&Btn_Continue, &Btn_Reconnect, &Btn_Quit, &Countdown})
        SetShown(*button, false);
    // With the argument "game" the type comes from offlineCtrl; any other place, including none,
    // takes networkConfig.
    isGameMode = offline_time_ == "game";
    const CommConfigBean& config = DataManager::CommConfig();
    networkType = isGameMode ? config.offlineCtrl : config.networkConfig;
    DotManager::Instance().sendEvent(
        "OffLine_ShowDialog", DottingType::Tga,
        DotManager::EventValues{{"OffLine_time", offline_time_}, {"OffLine_type", networkType}});
    SetType();
}

void DialogOffLine::SetType() {
    int text = 0;
    switch (networkType) {
        case 2:
            SetShown(Btn_Continue, true);
            SetShown(Btn_Reconnect, true);
            text = 1090;
            break;
        case 3:
            SetShown(Btn_Quit, true);
            text = 1091;
            break;
        case 4:
            SetShown(Btn_Continue, true);
            text = 1092;
            break;
        default:
            // Leaves before the text is set, so an unlisted type keeps the skin's description
            // instead of asking for text 0.
            return;
    }
    if (Text_Des1) Text_Des1->SetText(text, {});
}

void DialogOffLine::OnClick(platform::Transform& target) {
    if (MyUtilities::IsFastClick()) return;
    DialogBase::OnClick(target);
    // Tested after the base handler, so a click on a closing dialog is neither reported nor acted
    // on.
    if (isClose) return;
    const std::string& name = target.gameObject().name();
    DotManager::Instance().sendEvent(
        "OffLine_butnone", DottingType::Tga,
        DotManager::EventValues{
            {"OffLine_time", offline_time_}, {"OffLine_type", networkType}, {"OffLine_Button_type", name}});
    if (name == "Btn_Continue") {
        AudioManager::Instance().PlaySounds("ui.button");
        ContinueGame();
    } else if (name == "Btn_Quit") {
        AudioManager::Instance().PlaySounds("ui.button");
        QuitGame();
    } else if (name == "Btn_Close") {
        AudioManager::Instance().PlaySounds("ui_back");
        // The close button does what the type's own buttons would: types 2 and 4 continue, type 3
        // quits. Any other type only plays the sound.
        if (networkType == 2 || networkType == 4) {
            ContinueGame();
        } else if (networkType == 3) {
            QuitGame();
        }
    } else if (name == "Btn_Reconnect") {
        AudioManager::Instance().PlaySounds("ui.button");
        SetShown(Countdown, true);
        // Reconnecting leads to the same ContinueGame as the continue button, by way of a 2-second
        // countdown. The callbacks use this dialog, hence the binding to it.
        TimeManager::Instance().Countdown(kReconnectSeconds,
                                          platform::BindTo<>(*this, [this] { ContinueGame(); }),
                                          platform::BindTo<>(*this, [this] { SetShown(Countdown, false); }));
    }
}

void DialogOffLine::ContinueGame() {
    // A click and the countdown can both arrive here. Once the dialog is closing, the later one
    // must not switch panels or send the event again.
    if (isClose) return;
    const PanelBase* panel = PanelMgr::Instance().current();
    // Only the loading panel is left for the map; from any other panel the player stays where they
    // are and just loses the dialog.
    if (panel && panel->gameObject().name() == ToString(PanelName::PanelLoading)) {
        PanelMgr::Instance().SwitchingPanel(PanelName::PanelMapGame, {false});
    }
    DotManager::Instance().sendEvent("OffLine_KeepPlay", DottingType::Tga);
    Close();
}

void DialogOffLine::QuitGame() {
    GlobalData::Quit();
    Close();
}
