/*
 * Shows the rules page opened from the challenge dialog over an open mask, and closes it on one
 * unrepeated tap of Btn_Close.
 */
#include "meta/challenge/DialogCommonHelp.h"

#include "framework/core/MyUtilities.h"

void DialogCommonHelp::OnInit(std::vector<std::any> args) {
    showStyle(DialogShowStyle::Custom);
    maskStyle(DialogMaskSytle::Open);
    DialogBase::OnInit(std::move(args));
}

void DialogCommonHelp::OnClick(platform::Transform& target) {
    if (isClose || MyUtilities::IsFastClick()) return;
    if (target.gameObject().name() == "Btn_Close") Close();
}
