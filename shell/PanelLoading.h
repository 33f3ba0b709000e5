#pragma once

#include <any>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/backend/LoginResponse.h"
#include "data/backend/TagInfoStr.h"
#include "framework/ui/PanelBase.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"

// The loading screen: starts the outside services, logs in, fetches the user tags with the remote
// configuration, and drives the progress bar, whose stops wait for those replies. At 100 it starts
// the music and opens the first level or the home screen. Its timer, routine and replies act only
// while the panel lives.
class PanelLoading : public PanelBase {
  public:
    static constexpr std::array<int, 4> maxs = {0, 50, 70, 100};
    static constexpr double kStepSeconds = 0.03;
    static constexpr double kLoadDelaySeconds = 0.2;

    PanelLoading();

    void OnInitSkin() override;
    void OnInit(std::vector<std::any> args) override;
    void OnClick(platform::Transform& target) override;
    void OnDestroy() override;

    // The steps of start-up, public for the tests and the start without the loading screen.
    void InitData();
    void Load();
    void Login();
    void GetTAG();
    void OffLine(const std::string& type);
    void EnterGame();
    // Opens the update dialog when this build is older than the channel's update record.
    static bool CheckUpdate();
    // "INIT_LOADING" [pause]: the bar stands still while the argument is true.
    void StopLoad(const std::vector<std::any>& args);

    // Built, never called: each may be wired into start-up later.
    void GetPromotion();
    void GetUpdateConfig();
    void GetSkinConfig();
    // Google channel only: the server's consent switches may open the consent screen or the agreement
    // dialog; the bar waits only for what was opened, as that resumes it.
    void GetGDPRConfig();
    // Builds below this read the older switch "GdprCtrl".
    static constexpr int kGdprConfigVersion = 127;

    // The start-up bookkeeping of Load (pools, launch counters, "Loading", the volume, the login time).
    static void RecordStart();
    // Event "volume" with the media volume and whether it is muted.
    static void SetVolume();
    // The first screen after loading: the home screen, or level 1 for a first launch that has passed
    // no tutorial. Also the update dialog's way on.
    static void OpenFirstScreen(bool updateOpened);

    int index = 0;
    int max = 0;
    int progress = 0;
    bool isStopload = false;
    bool enteredGame() const { return enteredGame_; }

    platform::Ref<platform::Image> LoadSlider;
    platform::Ref<platform::SceneObject> LoadImage;

  private:
    platform::Routine Progress();
    void OnLogin(bool success, std::optional<LoginResponse> reply);
    void OnTag(std::optional<TagInfoStr> reply);

    bool enteredGame_ = false;
};
