/*
 * Listens for both outcomes of a purchase and closes on whichever comes first, dropping both
 * registrations as it goes.
 */
#include "shop/DialogBuyWait.h"

#include <string_view>

#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/ui/DialogMgr.h"

void DialogBuyWait::OnInit(std::vector<std::any> args) {
    layerType(LayerType::Notice);
    DialogBase::OnInit(std::move(args));
    for (const std::string_view name : {MsgName::MSG_IAP_PAY_SUCESS, MsgName::MSG_IAP_PAY_FAIL}) {
        MsgDispatcher::RegisterMsg(this, name, [this](const VoidDelegate::Params&) { IAPPayEnd(); });
    }
}

// An answer that arrives when the dialog is no longer shown is ignored.
void DialogBuyWait::IAPPayEnd() {
    if (DialogMgr::Instance().isShowDialog(DialogName::DialogBuyWait)) Close();
}

void DialogBuyWait::Close() {
    DialogBase::Close();
    CancelMessages();
}

// Cancels here as well, for a destruction that didn't pass through Close; the handlers capture
// this and must not outlive it.
void DialogBuyWait::OnDestroy() {
    CancelMessages();
    DialogBase::OnDestroy();
}

void DialogBuyWait::CancelMessages() {
    MsgDispatcher::CancelLogicMsg(this, MsgName::MSG_IAP_PAY_SUCESS);
    MsgDispatcher::CancelLogicMsg(this, MsgName::MSG_IAP_PAY_FAIL);
}
