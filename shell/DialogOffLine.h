#pragma once

#include <string>

#include "framework/text/LocalizationText.h"
#include "framework/ui/DialogBase.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

// Tells the player the network is gone, above every other dialog. Its buttons follow the remote
// configuration's network type: 2 continue or reconnect, 3 quit, 4 continue; any other shows none
// (only the back key closes it then). Argument: [place: "loading" or "game"].
class DialogOffLine : public DialogBase {
  public:
    static constexpr int kReconnectSeconds = 2;

    DialogOffLine();

    void OnInitSkinFront() override;
    void OnInit(std::vector<std::any> args) override;
    void OnClick(platform::Transform& target) override;

    void InitData();
    // The buttons and description of `networkType`.
    void SetType();
    // Off the loading screen to the home screen (not as a fresh start), then closes.
    void ContinueGame();
    void QuitGame();

    const std::string& offline_time() const { return offline_time_; }
    bool isGameMode = false;
    int networkType = 0;

    platform::Ref<platform::SceneObject> Btn_Continue;
    platform::Ref<platform::SceneObject> Btn_Reconnect;
    platform::Ref<platform::SceneObject> Btn_Quit;
    platform::Ref<platform::SceneObject> Btn_Close;
    platform::Ref<platform::SceneObject> Countdown;
    platform::Ref<LocalizationText> Text_Des1;

  private:
    std::string offline_time_;
};
