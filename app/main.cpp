#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/loop/Engine.h"

namespace {

struct AppOptions {
    bool headless = false;
    long long frames = -1;
    std::string screenshot;
    std::filesystem::path dataDir;
};

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "bubbles";
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "bubbles";
    }
    return std::filesystem::current_path() / "bubbles-data";
}

bool Parse(int argc, char** argv, AppOptions& out) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--frames" && hasValue) {
            out.frames = std::atoll(argv[++i]);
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
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    AppOptions app;
    if (!Parse(argc, argv, app)) {
        platform::Log::Error("usage: bubbles [--headless] [--frames N] [--screenshot FILE] [--data-dir DIR]");
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(app.dataDir, ec);
    if (ec) {
        platform::Log::Error("cannot create data folder " + app.dataDir.string() + ": " + ec.message());
        return 1;
    }
    platform::Log::SetFile(app.dataDir / "bubbles.log");

    platform::EngineOptions options;
    options.headless = app.headless;
    options.dataDir = app.dataDir;
    platform::Engine engine(options);
    engine.Run(app.frames);
    platform::Log::Info("bubbles: ran " + std::to_string(engine.time().frameCount()) + " frames");
    return 0;
}
