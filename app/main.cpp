#include <stdlib.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DebugFlags.h"
#include "app/GameInstall.h"
#include "app/gallery/Gallery.h"
#include "app/gallery/GalleryRunner.h"
#include "framework/core/TimeUtils.h"
#include "framework/text/LanguageManager.h"
#include "framework/ui/DialogMgr.h"
#include "framework/ui/FrameworkComponents.h"
#include "framework/ui/PanelMgr.h"
#include "platform/core/Log.h"
#include "platform/data/PreferenceStore.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/SdlInputSource.h"
#include "platform/loop/Engine.h"
#include "platform/loop/StageHook.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlBackend.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/SceneDump.h"
#include "platform/ui/UiComponents.h"
#include "shell/DebugOptions.h"
#include "shell/GameStartup.h"
#include "shell/Main.h"

namespace {

// The open panel and the open dialogs, bottom to top; "-" for none.
std::string ScreenLine() {
    std::string line = "screen:";
    const PanelBase* panel = PanelMgr::Instance().current();
    line += " " + (panel ? panel->gameObject().name() : std::string("-"));
    for (const auto& [name, dialog] : DialogMgr::Instance().dialogs()) {
        if (dialog && !DialogMgr::Instance().IsClosing(name)) line += " " + name;
    }
    return line;
}

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "bubbles";
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "bubbles";
    }
    return std::filesystem::current_path() / "bubbles-data";
}

// A headless run never opens a window or a sound device, whatever the environment says.
void UseHeadlessDrivers() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// A window where one can be opened; otherwise (or headless) a software surface.
std::unique_ptr<platform::SdlBackend> MakeBackend(AppOptions& app) {
    if (!app.headless) {
        if (auto window = platform::SdlBackend::OpenWindow("bubbles", platform::Screen::kDesignSize))
            return window;
        platform::Log::Error("no window can be opened: running headless");
        app.headless = true;
    }
    UseHeadlessDrivers();
    return platform::SdlBackend::CreateSoftwareSurface(platform::Screen::kDesignSize);
}

std::unique_ptr<platform::InputSource> MakeInput(bool headless, platform::SdlBackend& backend) {
    if (headless) return std::make_unique<platform::ScriptedInput>();
    return std::make_unique<platform::SdlInputSource>(
        [&backend](int x, int y) { return backend.WindowToScreen(x, y); });
}

// The engine and its systems for one run: a window or a software surface, input, events.
class GameWorld {
  public:
    // `realtime`: a headless run keeps wall-clock pace.
    GameWorld(std::unique_ptr<platform::SdlBackend> backend, bool headless,
              const std::filesystem::path& dataDir, bool realtime = false)
        : output_(*backend), engine_(Options(headless && !realtime, dataDir)) {
        platform::RegisterUiComponents();
        RegisterFrameworkComponents();
        render_.emplace(engine_, std::move(backend));
        input_.emplace(engine_, MakeInput(headless, output_));
        events_.emplace(engine_, *input_);
    }

    platform::Engine& engine() { return engine_; }
    platform::RenderSystem& render() { return *render_; }

  private:
    static platform::EngineOptions Options(bool fixedClock, const std::filesystem::path& dataDir) {
        platform::EngineOptions options;
        options.headless = fixedClock;
        options.dataDir = dataDir;
        return options;
    }

    platform::SdlBackend& output_;
    platform::Engine engine_;
    std::optional<platform::RenderSystem> render_;
    std::optional<platform::Input> input_;
    std::optional<platform::EventSystem> events_;
};

// Crash tests: BUBBLES_CRASH_AT_COMMIT=N (or N:after) ends the process at the Nth commit of the run
// that must survive a crash, before (or after) it is written.
void CrashAtCommitFromEnvironment() {
    const char* value = std::getenv("BUBBLES_CRASH_AT_COMMIT");
    if (!value || !*value) return;
    const std::string text(value);
    const int nth = std::atoi(text.c_str());
    if (nth > 0) platform::PreferenceStore::CrashAtCommit(nth, text.ends_with(":after"));
}

// False, with a line naming the file, when it cannot be written.
bool WriteDump(platform::Engine& engine, const std::filesystem::path& file) {
    std::ofstream out(file);
    out << platform::DumpScene(engine.scene());
    out.close();
    if (out) return true;
    platform::Log::Error("--dump: cannot write " + file.string());
    return false;
}

// SIGINT and SIGTERM end a run as its last frame would: the outputs are still written.
volatile std::sig_atomic_t stopAsked = 0;

void AskStop(int) {
    stopAsked = 1;
}

// The engine quits at the end of the frame after a signal came; keep the hook for the run.
platform::StageHook StopOnSignals(platform::Engine& engine) {
    std::signal(SIGINT, AskStop);
    std::signal(SIGTERM, AskStop);
    return engine.AddStageHook(platform::Stage::FrameEnd, [&engine] {
        if (stopAsked) engine.Quit();
    });
}

// Opens a gallery entry on a freshly installed game in `language` (empty: the language the game
// chose at start, from the device's); false when it cannot open.
bool OpenEntry(const GalleryEntry& entry, const std::string& language) {
    InstallGame();
    if (!language.empty()) LanguageManager::Instance().SetLanguage(language);
    GameStartup::StartWithoutLoading();
    if (entry.open()) return true;
    platform::Log::Error("gallery: the entry " + entry.name + " cannot open");
    return false;
}

// One gallery picture, in a child process of its own.
int ShootEntry(const GalleryShot& shot) {
    platform::Log::SetFile(shot.dataDir / "bubbles.log");
    UseHeadlessDrivers();
    auto backend = platform::SdlBackend::CreateSoftwareSurface(platform::Screen::kDesignSize);
    if (!backend) return 1;
    GameWorld world(std::move(backend), true, shot.dataDir);
    if (!OpenEntry(*shot.entry, shot.language)) return 3;
    world.engine().StepFrames(shot.entry->settleFrames);
    if (!world.render().SaveScreenshot(shot.png)) return 1;
    return WriteDump(world.engine(), shot.dump) ? 0 : 1;
}

// Removes a temporary folder when the run ends, after everything that wrote in it is gone.
struct TemporaryFolder {
    std::filesystem::path path;
    ~TemporaryFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

int main(int argc, char** argv) {
    AppOptions app;
    switch (ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), app, std::cout, std::cerr)) {
        case ParseOutcome::Help:
            return 0;
        case ParseOutcome::Refused:
            return 2;
        case ParseOutcome::Run:
            break;
    }
    if (app.dataDir.empty()) app.dataDir = DefaultDataDir();
    CrashAtCommitFromEnvironment();
    if (!app.gallery.empty()) return RunGallery(app.gallery, app.only, ShootEntry);
    const GalleryEntry* entry = nullptr;
    TemporaryFolder openFolder;
    if (!app.open.empty()) {
        entry = Gallery::Find(app.open);
        if (!entry) {
            platform::Log::Error("no gallery entry is named " + app.open);
            return 2;
        }
        // An entry's sample state never touches the player's own data.
        char folder[] = "/tmp/bubbles-open-XXXXXX";
        if (!mkdtemp(folder)) return 1;
        app.dataDir = folder;
        openFolder.path = folder;
    }
    std::error_code ec;
    std::filesystem::create_directories(app.dataDir, ec);
    if (ec) {
        platform::Log::Error("cannot create data folder " + app.dataDir.string() + ": " + ec.message());
        return 1;
    }
    platform::Log::SetFile(app.dataDir / "bubbles.log");

    if (app.headless) UseHeadlessDrivers();
    auto backend = MakeBackend(app);
    if (!backend) return 1;
    GameWorld world(std::move(backend), app.headless, app.dataDir, app.realtime);
    platform::Engine& engine = world.engine();
    if (app.clock) {
        // The local clock starts there and runs with the game's.
        TimeUtils::SetClock([start = *app.clock, &engine] {
            return start + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                               std::chrono::duration<double>(engine.time().unscaledTime()));
        });
    }
    if (entry) {
        if (!OpenEntry(*entry, {})) return 1;
    } else {
        InstallGame();
        if (app.unlockLevel) {
            DebugOptions::Current().LockLevel = *app.unlockLevel;
            DebugOptions::Current().UnLockLevel();
        }
        Main::SetStartOptions(std::move(app.start));
        GameStartup::CreateBoot();
    }

    app.debug.ApplyOnceScreenUp(engine);
    const platform::StageHook stopHook = StopOnSignals(engine);
    engine.Run(app.frames);
    platform::Log::Info("bubbles: ran " + std::to_string(engine.time().frameCount()) + " frames");
    bool written = true;
    if (!app.screenshot.empty()) written = world.render().SaveScreenshot(app.screenshot);
    if (!app.dump.empty()) written = WriteDump(engine, app.dump) && written;
    app.debug.PrintList(std::cout);
    if (app.headless) std::cout << ScreenLine() << std::endl;
    return written ? 0 : 1;
}
