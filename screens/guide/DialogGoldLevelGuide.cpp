/*
 * Sweeps the aim line while the dialog is open and puts it to rest on close. Board touches are not
 * blocked here and no finish is reported to GuideManager.
 */
#include "screens/guide/DialogGoldLevelGuide.h"

#include "framework/audio/AudioManager.h"
#include "play/GamePlayCtr.h"

void DialogGoldLevelGuide::OnInit(std::vector<std::any> args) {
    alpha(kMaskAlpha);
    DialogBase::OnInit(std::move(args));
    StartAimSweep();
}

void DialogGoldLevelGuide::OnClick(platform::Transform& target) {
    const std::string& name = target.gameObject().name();
    if (name != "Btn_Close" && name != "Btn_Guide") return;
    Close();
    AudioManager::Instance().PlaySounds(name == "Btn_Close" ? "ui_back" : "ui.button");
}

void DialogGoldLevelGuide::Close() {
    if (isClose) return;
    StopMotion();
    GamePlayCtr::Instance().GuideShootStopMoved();
    DialogBase::Close();
}
