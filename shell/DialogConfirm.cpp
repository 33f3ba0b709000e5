/*
 * Asks a question whose text and reactions come entirely from the opening arguments. OnInit
 * unpacks them by position, OnClick picks the action by the pressed object's name, and both
 * buttons go through CloseThen, so the close action runs before the button's own.
 */
#include "shell/DialogConfirm.h"

#include "framework/audio/AudioManager.h"
#include "framework/core/AnyArgs.h"
#include "framework/core/MyUtilities.h"
#include "framework/text/LocalizationText.h"
#include "platform/scene/SceneObject.h"

DialogConfirm::DialogConfirm() {
    dynamicLoad.Field(txt_Des, "txt_Des");
}

void DialogConfirm::OnInitSkinFront() {
    SetMainSkinPath("Dialog/DialogConfirm");
}

void DialogConfirm::OnInit(std::vector<std::any> args) {
    showStyle(DialogShowStyle::Custom);
    DialogBase::OnInit(args);
    openType = ArgOr<int>(args, 0);
    callbackOk = ArgOr<Action>(args, 1);
    callbackNo = ArgOr<Action>(args, 2);
    CloseCallback = ArgOr<Action>(args, 3);
    if (txt_Des) txt_Des->SetText(openType, {});
}

void DialogConfirm::OnClick(platform::Transform& target) {
    if (MyUtilities::IsFastClick()) return;
    DialogBase::OnClick(target);
    const std::string& name = target.gameObject().name();
    if (name == "Btn_Ok") {
        AudioManager::Instance().PlaySounds("ui.button");
        CloseThen(callbackOk);
    } else if (name == "Btn_Close") {
        AudioManager::Instance().PlaySounds("ui_back");
        CloseThen(callbackNo);
    }
}

void DialogConfirm::Close() {
    if (isClose) return;
    DialogBase::Close();
    if (CloseCallback) CloseCallback();
}

void DialogConfirm::CloseThen(const Action& then) {
    // Close returns early by itself once closing, but the action below it would still run a second
    // time without this check.
    if (isClose) return;
    // The actions may outlive this dialog's object: keep copies.
    const Action action = then;
    // Closing comes first, so an action that opens another dialog runs after this one has begun to
    // close.
    Close();
    if (action) action();
}
