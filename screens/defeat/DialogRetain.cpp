/*
 * Gives the player a last choice between restarting the level and giving up. Both buttons pass
 * through Close, which reads isRestart to choose what to report and whether to end the attempt
 * through GameLose.
 */
#include "screens/defeat/DialogRetain.h"

#include <string>
#include <utility>

#include "board/GlobalData.h"
#include "play/GameSceneController.h"
#include "screens/defeat/DefeatDialogTools.h"
#include "screens/defeat/RestartInterstitial.h"

using namespace DefeatDialogTools;

namespace {

constexpr int kTitle = 1005;
constexpr int kDes = 1326;

}  // namespace

DialogRetain::DialogRetain() {
    dynamicLoad.Field(Text_Title, "Text_Title");
    dynamicLoad.Field(Text_des, "Text_des");
}

void DialogRetain::OnInit(std::vector<std::any> args) {
    showStyle(DialogShowStyle::Custom);
    maskStyle(DialogMaskSytle::Open);
    DialogBase::OnInit(std::move(args));
    Tga("game_fail_keep", DotManager::EventValues{{"game_level", GlobalData::CurrentLevel}});
    SetKeyText(Text_Title, kTitle, {GlobalData::CurrentLevel});
    SetKeyText(Text_des, kDes, {GameSceneController::Instance().GetBubbleBoardCount()});
}

void DialogRetain::OnClick(platform::Transform& target) {
    // No fast-click guard: a closing dialog takes no second press instead.
    if (isClose) return;
    const std::string& name = target.gameObject().name();
    if (name == "Btn_Close") {
        Close();
        Sound("ui_back");
    } else if (name == "Btn_Restart") {
        // Must come before Close: with the flag still false, Close would report a plain close and
        // call GameLose just ahead of the restart.
        isRestart = true;
        Close();
        Sound("ui.button");
        GameSceneController::Instance().RestartLevel(RestartInterstitial());
    }
}

// Any close that has not set isRestart counts as giving up, so a new way out needs no code of its
// own. The guard keeps the report and GameLose to a single run.
void DialogRetain::Close() {
    if (isClose) return;
    DialogBase::Close();
    Tga("game_fail_keep_click",
        DotManager::EventValues{{"game_keep_click_location", std::string(isRestart ? "restart" : "close")},
                                {"game_level", GlobalData::CurrentLevel}});
    if (!isRestart) GameSceneController::Instance().GameLose();
}
