#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/backend/CommConfigBean.h"
#include "framework/core/SingletonGetMono.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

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
// it runs the touch log of the debug options.
class Main : public SingletonGetMono<Main> {
  public:
    static constexpr int kFrameRate = 60;

    static void SetStartOptions(StartOptions options);
    // A PanelName's or a DialogName's name, as a start screen may be.
    static bool IsScreenName(std::string_view name);
    static const StartOptions& startOptions();

    // The consent screen, made at boot; the settings dialog and the start-up open it.
    platform::Ref<platform::SceneObject> UIGDPRPanel;

    // Once, when the component starts.
    void Boot();
    void Update() override;

  protected:
    void OnStart() override { Boot(); }
};
