#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/backend/CommConfigBean.h"
#include "framework/core/SingletonGetMono.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "shell/MapFacade.h"

// How this run starts; set by the app before the first frame. The defaults are the player's start.
struct StartOptions {
    // The test start: this level in the in-level panel, without the loading screen or the backend.
    std::optional<int> level;
    // Without the loading screen (services and start-up bookkeeping as at start-up, no backend waits),
    // on this panel or dialog with its default arguments.
    std::string screen;
    // The run's remote configuration, kept over any tag reply.
    std::optional<CommConfigBean> remoteConfig;
};

// The boot component of the game's one scene: on its first frame it prepares the process (optional
// wipe of the preferences, frame rate, interface language) and opens the loading panel. Every frame
// it runs the touch log of the debug options. It also answers the application's pause and resume.
class Main : public SingletonGetMono<Main> {
  public:
    static constexpr int kFrameRate = 60;
    // A resume this long after the pause or longer starts the application afresh.
    static constexpr int64_t kRestartSeconds = 3601;

    // What the start screen and the resume ask of the home map's features, which live above the shell
    // and install their answers at start-up. An empty member answers as noted after it.
    struct Services {
        // Grants a waiting cross-promotion reward; runs the continuation only when none was waiting.
        // Empty: runs it at once.
        std::function<void(std::function<void()> next)> CheckHaveWaitGetReward;
        // Before a start screen (StartOptions::screen) opens: what its usual opener would have prepared
        // for it. Empty: nothing.
        std::function<void(std::string_view screen)> PrepareStartScreen;
    };
    static void SetServices(Services services);
    static const Services& CurrentServices();

    static void SetStartOptions(StartOptions options);
    // A start screen that is neither a PanelName nor a DialogName (a view no player reaches), opened
    // by `open`; a higher folder adds it at start-up. A second one of a name replaces the first.
    static void AddStartScreen(std::string name, std::function<void()> open);
    // A PanelName's or a DialogName's name, or an added start screen's, as a start screen may be.
    static bool IsScreenName(std::string_view name);
    // Every panel name, then every dialog name, then the added ones: what IsScreenName accepts.
    static std::vector<std::string> ScreenNames();
    static const StartOptions& startOptions();

    // The consent screen, made at boot; the settings dialog and the start-up open it.
    platform::Ref<platform::SceneObject> UIGDPRPanel;
    // The level-editor start, never taken: its switch (boot turns GlobalData's off whatever this
    // says), its level and its option text ("-D" picks strategy D).
    bool isLoadLevel = false;
    int level = 1;
    std::string levelStr;

    // Once, when the component starts.
    void Boot();
    void Update() override;
    // Pause: notes the time and holds all audio. Resume: more than an hour away restarts the
    // application; otherwise audio again, the open-app page, the resume sequence and the resume
    // app-open ad.
    void OnApplicationPause(bool paused) override;
    // Saves the preferences and runs the application afresh, ending this run; false (logged) when it
    // could not.
    static bool RestartAndroid();

    // Seconds of the last pause (0 before any), and of the last one that counts for the resume ad.
    int64_t _restartTime = 0;
    int64_t _goHomeTime = 0;
    const MapFacade* mapFacade() const { return _mapFacade.get(); }

  protected:
    void OnStart() override { Boot(); }

  private:
    void OnPause();
    void OnResume();
    void ShowResumeAppOpen();

    std::unique_ptr<MapFacade> _mapFacade;
};
