#include "shell/DialogDelete.h"

#include "board/GlobalData.h"
#include "framework/audio/AudioManager.h"
#include "platform/core/Log.h"
#include "platform/data/PreferenceStore.h"
#include "platform/loop/Engine.h"
#include "platform/scene/SceneObject.h"

void DialogDelete::OnInitSkinFront() {
    SetMainSkinPath("Dialog/DialogDelete");
}

void DialogDelete::OnInit(std::vector<std::any> args) {
    DialogBase::OnInit(std::move(args));
    showStyle(DialogShowStyle::Custom);
}

void DialogDelete::OnClick(platform::Transform& target) {
    DialogBase::OnClick(target);
    if (isClose) return;
    const std::string& name = target.gameObject().name();
    if (name == "Btn_Close") {
        AudioManager::Instance().PlaySounds("ui_back");
        Close();
    } else if (name == "Btn_Agree") {
        AudioManager::Instance().PlaySounds("ui.button");
        Close();
        DeleteAllData();
        GlobalData::Quit();
    }
}

void DialogDelete::DeleteAllData() {
    platform::PreferenceStore& store = platform::Engine::Current().preferences();
    store.DeleteAll();
    // A decision: the wipe is written at once, because the program ends next and must not leave the
    // old data to a save at the frame's end that never comes.
    if (!store.Save()) platform::Log::Error("DialogDelete: the wiped preferences could not be written yet");
}
