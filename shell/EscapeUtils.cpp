/*
 * Routes a press of the back key: an open dialog may consume it, otherwise the game panel's
 * visibility decides between the exit question and a confirmation that carries the go-home action.
 */
#include "shell/EscapeUtils.h"

#include <functional>

#include "framework/ui/DialogMgr.h"
#include "framework/ui/PanelMgr.h"
#include "platform/input/Input.h"
#include "play/GameSceneController.h"
#include "screens/AdServices.h"

void EscapeUtils::ClickEscape() {
    if (platform::Input::HasCurrent() && platform::Input::Current().GetKeyDown(platform::Key::Escape))
        Escape();
}

void EscapeUtils::Escape() {
    if (DialogMgr::Instance().EscapeEvent()) return;
    if (!PanelMgr::Instance().isShowPanel(PanelName::PanelGame)) {
        // With no OpenExitUI installed the key does nothing here.
        if (const auto& openExit = AdServices::Get().OpenExitUI) openExit();
        return;
    }
    const std::function<void()> goHome = [] { GameSceneController::Instance().GoToHomeScene(); };
    DialogMgr::Instance().ShowDialog(DialogName::DialogConfirm, {kGoHomeText, goHome});
}
