#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <charconv>
#include <fstream>
#include <iostream>

#include "ads/AdManager.h"
#include "app/BubbleGalleryDemo.h"
#include "framework/text/LanguageManager.h"
#include "framework/ui/DialogMgr.h"
#include "framework/ui/FrameworkComponents.h"
#include "framework/ui/PanelMgr.h"
#include "meta/MetaServices.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/SdlInputSource.h"
#include "platform/loop/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlBackend.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/SceneDump.h"
#include "platform/ui/UiComponents.h"
#include "shell/GameStartup.h"
#include "shop/ShopScreens.h"

namespace {

constexpr long long kScreenshotFrames = 30;

struct AppOptions {
    bool headless = false;
    long long frames = -1;
    std::string screenshot;
    std::filesystem::path dataDir;
    std::string dump;
    int level = 1;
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
            out.level = static_cast<int>(level);
            ++i;
        } else if (arg == "--dump" && hasValue) {
            out.dump = argv[++i];
        } else if (arg == "--screenshot" && hasValue) {
            out.screenshot = argv[++i];
        } else if (arg == "--data-dir" && hasValue) {
            out.dataDir = argv[++i];
        } else {
            platform::Log::Error("unknown or incomplete argument: " + std::string(arg));
            return false;
        }
    }
    if (out.dataDir.empty()) out.dataDir = DefaultDataDir();
    // A headless screenshot shows the view once it has settled.
    if (out.headless && out.frames < 0 && !out.screenshot.empty()) out.frames = kScreenshotFrames;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    AppOptions app;
    if (!Parse(argc, argv, app)) {
        platform::Log::Error(
            "usage: bubbles [--headless] [--frames N] [--screenshot FILE] [--data-dir DIR] [--level N] "
            "[--dump FILE]");
        return 2;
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
    platform::SdlBackend& output = *backend;

    platform::EngineOptions options;
    options.headless = app.headless;
    options.dataDir = app.dataDir;
    platform::Engine engine(options);
    platform::RegisterUiComponents();
    RegisterFrameworkComponents();
    platform::RenderSystem render(engine, std::move(backend));
    platform::Input input(engine, MakeInput(app.headless, output));
    platform::EventSystem events(engine, input);
    GameStartup::InstallServices();
    MetaServices::Install();
    AdManager::Install();
    LanguageManager::Instance().InitLanguage();
    GameStartup::RegisterScreens();
    ShopScreens::Register();
    GameStartup::StartLevel(app.level);
    if (!PanelMgr::Instance().current()) return 1;
    BubbleGalleryDemo::Open();

    engine.Run(app.frames);
    platform::Log::Info("bubbles: ran " + std::to_string(engine.time().frameCount()) + " frames");
    if (!app.screenshot.empty() && !render.SaveScreenshot(app.screenshot)) return 1;
    if (!app.dump.empty()) {
        std::ofstream(app.dump) << platform::DumpScene(engine.scene());
    }
    if (app.headless) std::cout << ScreenLine() << std::endl;
    return 0;
}
