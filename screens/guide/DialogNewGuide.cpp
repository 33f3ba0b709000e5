/*
 * Runs the endless aim sweep until the dialog closes, then reports the finish and has GamePlayCtr
 * stop the aim line and show its highlight.
 */
#include "screens/guide/DialogNewGuide.h"

#include "board/GlobalData.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/MyUtilities.h"
#include "play/GamePlayCtr.h"
#include "screens/GuideManager.h"

void DialogNewGuide::OnInit(std::vector<std::any> args) {
    alpha(kMaskAlpha);
    DialogBase::OnInit(std::move(args));
    StartAimSweep();
}

void DialogNewGuide::OnClick(platform::Transform& target) {
    const std::string& name = target.gameObject().name();
    if (name != "Btn_Close" && name != "Btn_Guide") return;
    if (MyUtilities::IsFastClick()) return;
    Close();
    AudioManager::Instance().PlaySounds(name == "Btn_Close" ? "ui_back" : "ui.button");
    // Done here and not in Close, so a close that comes from elsewhere leaves the idle hand alone.
    if (GamePlayCtr::Instance().IsNormalLevel() && GlobalData::CurrentLevel == kHandLevel) {
        GlobalData::isShowGuideHand = true;
        GlobalData::LevelTimeNoOperation = kHandIdleSeconds;
    }
}

void DialogNewGuide::Close() {
    if (isClose) return;
    // The sweep has to end first, or its next update would move the aim line again.
    StopMotion();
    GuideManager::Instance().CloseGuideDialog();
    GamePlayCtr& ctr = GamePlayCtr::Instance();
    ctr.GuideShootStopMoved();
    ctr.NewGuideShowHighLight();
    DialogBase::Close();
}
