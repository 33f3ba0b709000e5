/*
 * Points a hand at the shooter after a short delay and swaps the two bubbles when the hand is
 * pressed. The pointer's callback sets IsClose, and until then Close does nothing.
 */
#include "screens/guide/DialogChangeGuide.h"

#include "framework/core/AnyArgs.h"
#include "framework/core/MyUtilities.h"
#include "play/GamePlayCtr.h"
#include "screens/GuideManager.h"
#include "screens/guide/GuideMask.h"

DialogChangeGuide::DialogChangeGuide() {
    dynamicLoad.Field(Btn_Hand, "Btn_Hand");
    dynamicLoad.Field(Guide_Mask, "Guide_Mask");
}

void DialogChangeGuide::OnInit(std::vector<std::any> args) {
    alpha(0);
    DialogBase::OnInit(std::move(args));
    BlockBoardTouches();
    StartDelayedPointer(Btn_Hand.Get(), Guide_Mask.Get(), ArgOr<platform::Vec3>(dialogArgs(), 0));
}

void DialogChangeGuide::OnClick(platform::Transform& target) {
    const std::string& name = target.gameObject().name();
    if (name != "Btn_Close" && name != "Btn_Guide" && name != "Btn_Hand") return;
    if (MyUtilities::IsFastClick()) return;
    Close();
    if (name == "Btn_Hand") GamePlayCtr::Instance().SwapBubble();
}

void DialogChangeGuide::Close() {
    // IsClose is the permission to close, isClose the base dialog's mark that it has closed
    // already; the names differ only in case.
    if (!IsClose || isClose) return;
    StopMotion();
    GuideManager::Instance().CloseGuideDialog();
    UnblockBoardTouches();
    DialogBase::Close();
}
