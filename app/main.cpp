#include <stdlib.h>
#include <cstdint>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>

#include "ads/AdManager.h"
#include "app/DebugFlags.h"
#include "app/gallery/Gallery.h"
#include "app/gallery/GalleryRunner.h"
#include "data/backend/CommConfigBean.h"
#include "framework/core/TimeUtils.h"
#include "framework/text/LanguageManager.h"
#include "framework/ui/DialogMgr.h"
#include "framework/ui/FrameworkComponents.h"
#include "framework/ui/PanelMgr.h"
#include "meta/MetaServices.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/SdlInputSource.h"
#include "platform/json/JsonRecord.h"
#include "platform/loop/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlBackend.h"
#include "platform/sdk/SdkScript.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/SceneDump.h"
#include "platform/ui/UiComponents.h"
#include "shell/DebugOptions.h"
#include "shell/GameStartup.h"
#include "shell/Main.h"
#include "shop/ShopLayer.h"
#include "shop/ShopScreens.h"

namespace {

constexpr long long kScreenshotFrames = 30;

struct AppOptions {
    bool headless = false;
    long long frames = -1;
    std::string screenshot;
    std::filesystem::path dataDir;
    std::string dump;
    bool realtime = false;
    StartOptions start;
    std::optional<int> unlockLevel;
    std::optional<std::chrono::system_clock::time_point> clock;
    std::filesystem::path gallery;  // write every gallery entry there
    std::string only;               // the gallery entries whose name holds this
    std::string open;               // show this gallery entry in the window
    DebugFlags debug;               // debug options set, pressed and listed
};

// The whole text as a positive number, else nothing.
bool ParseCount(std::string_view text, long long& out) {
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, out);
    return error == std::errc{} && at == end && out > 0;
}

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

// "YYYY-MM-DD HH:MM:SS" as a local time, else nothing.
std::optional<std::chrono::system_clock::time_point> ParseClock(std::string_view text) {
    std::tm tm{};
    char rest = 0;
    const std::string copy(text);
    if (copy.size() != 19 || std::sscanf(copy.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &tm.tm_year, &tm.tm_mon,
                                         &tm.tm_mday, &tm.tm_hour, &tm.tm_min, &tm.tm_sec, &rest) != 6) {
        return std::nullopt;
    }
    const std::tm asked = tm;
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    tm.tm_isdst = -1;
    const std::time_t time = std::mktime(&tm);
    // mktime moves an impossible date (Feb 30) to a real one: refuse it instead.
    if (time == -1 || tm.tm_mday != asked.tm_mday || tm.tm_mon + 1 != asked.tm_mon ||
        tm.tm_hour != asked.tm_hour)
        return std::nullopt;
    return std::chrono::system_clock::from_time_t(time);
}

// The run's remote configuration from `file`; logs why it cannot be read.
std::optional<CommConfigBean> ReadRemoteConfig(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    CommConfigBean config;
    std::string error = "cannot be read";
    if (in && platform::FromJsonText(text.str(), config, &error)) return config;
    platform::Log::Error("--remote-config " + file + ": " + error);
    return std::nullopt;
}

bool Parse(int argc, char** argv, AppOptions& out) {
    long long level = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--frames" && hasValue && ParseCount(argv[i + 1], out.frames)) {
            ++i;
        } else if (arg == "--level" && hasValue && ParseCount(argv[i + 1], level) && level <= INT32_MAX) {
            out.start.level = static_cast<int>(level);
            ++i;
        } else if (arg == "--unlock-level" && hasValue && ParseCount(argv[i + 1], level) &&
                   level <= INT32_MAX) {
            out.unlockLevel = static_cast<int>(level);
            ++i;
        } else if (arg == "--realtime") {
            out.realtime = true;
        } else if (arg == "--start" && hasValue && Main::IsScreenName(argv[i + 1])) {
            out.start.screen = argv[++i];
        } else if (arg == "--clock" && hasValue && (out.clock = ParseClock(argv[i + 1]))) {
            ++i;
        } else if (arg == "--sdk-script" && hasValue) {
            const platform::SdkResult loaded = platform::SdkScript::Load(argv[++i]);
            if (!loaded.ok()) {
                platform::Log::Error("--sdk-script " + std::string(argv[i]) + ": " + loaded.error);
                return false;
            }
        } else if (arg == "--remote-config" && hasValue) {
            out.start.remoteConfig = ReadRemoteConfig(argv[++i]);
            if (!out.start.remoteConfig) return false;
        } else if (arg == "--dump" && hasValue) {
            out.dump = argv[++i];
        } else if (arg == "--screenshot" && hasValue) {
            out.screenshot = argv[++i];
        } else if (arg == "--data-dir" && hasValue) {
            out.dataDir = argv[++i];
        } else if (arg == "--gallery" && hasValue) {
            out.gallery = argv[++i];
        } else if (arg == "--only" && hasValue) {
            out.only = argv[++i];
        } else if (arg == "--open" && hasValue) {
            out.open = argv[++i];
        } else if (arg == "--debug" && hasValue) {
            out.debug.Add(argv[++i]);
        } else if (arg == "--debug-list") {
            out.debug.list = true;
        } else {
            platform::Log::Error("unknown or incomplete argument: " + std::string(arg));
            return false;
        }
    }
    if (std::string error; !out.debug.Check(error)) {
        platform::Log::Error(error);
        return false;
    }
    if (!out.gallery.empty()) out.headless = true;
    if (out.dataDir.empty()) out.dataDir = DefaultDataDir();
    // A headless screenshot shows the view once it has settled.
    if (out.headless && out.frames < 0 && !out.screenshot.empty()) out.frames = kScreenshotFrames;
    return true;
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

// The game's services and screens, as every run has them before its first screen opens.
void InstallGame() {
    GameStartup::InstallServices();
    MetaServices::Install();
    ShopLayer::Install();
    AdManager::Install();
    LanguageManager::Instance().InitLanguage();
    GameStartup::RegisterScreens();
    ShopScreens::Register();
}

void WriteDump(platform::Engine& engine, const std::filesystem::path& file) {
    std::ofstream(file) << platform::DumpScene(engine.scene());
}

// Opens a gallery entry on a freshly installed game in `language`; false when it cannot open.
bool OpenEntry(const GalleryEntry& entry, const std::string& language) {
    InstallGame();
    LanguageManager::Instance().SetLanguage(language);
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
    WriteDump(world.engine(), shot.dump);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    AppOptions app;
    if (!Parse(argc, argv, app)) {
        platform::Log::Error(
            "usage: bubbles [--headless] [--realtime] [--frames N] [--screenshot FILE] [--data-dir DIR] "
            "[--level N | --start NAME] [--remote-config FILE] [--clock \"YYYY-MM-DD HH:MM:SS\"] "
            "[--unlock-level N] [--sdk-script FILE] [--dump FILE] [--gallery DIR [--only PATTERN]] [--open "
            "ENTRY] [--debug NAME=VALUE | --debug NAME]... [--debug-list]; in a window F12 opens the debug "
            "console");
        return 2;
    }
    if (!app.gallery.empty()) return RunGallery(app.gallery, app.only, ShootEntry);
    const GalleryEntry* entry = nullptr;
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
        if (!OpenEntry(*entry, LanguageManager::Instance().GetLanguage())) return 1;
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
    engine.Run(app.frames);
    platform::Log::Info("bubbles: ran " + std::to_string(engine.time().frameCount()) + " frames");
    if (!app.screenshot.empty() && !world.render().SaveScreenshot(app.screenshot)) return 1;
    if (!app.dump.empty()) WriteDump(engine, app.dump);
    app.debug.PrintList(std::cout);
    if (app.headless) std::cout << ScreenLine() << std::endl;
    return 0;
}
