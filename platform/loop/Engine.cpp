#include "platform/loop/Engine.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/data/PreferenceStore.h"
#include "platform/net/WebClient.h"

namespace platform {
namespace {
Engine* g_current = nullptr;
// A long stall (a debugger, a dragged window) must not turn into one huge game step.
constexpr double kMaxRealtimeDelta = 1.0 / 3.0;
}  // namespace

Engine::Engine(EngineOptions options) : options_(std::move(options)), random_(options_.seed) {
    previous_ = g_current;
    g_current = this;
}

Engine::~Engine() {
    // Routine frames and timers may hold handles into the scene: drop them first.
    routines_.Clear();
    timers_.Clear();
    scene_.Clear();
    web_.reset();
    preferences_.reset();
    if (ownsDataDir_) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
    g_current = previous_;
}

const std::filesystem::path& Engine::dataDir() {
    if (!dataDir_.empty()) return dataDir_;
    if (!options_.dataDir.empty()) {
        dataDir_ = options_.dataDir;
    } else {
        static int counter = 0;
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("bubbles-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        ownsDataDir_ = true;
    }
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
    if (ec) Log::Error("cannot create data folder " + dataDir_.string() + ": " + ec.message());
    return dataDir_;
}

PreferenceStore& Engine::preferences() {
    if (!preferences_) preferences_ = std::make_unique<PreferenceStore>(dataDir(), *this);
    return *preferences_;
}

WebClient& Engine::web() {
    if (!web_) web_ = std::make_unique<WebClient>(*this);
    return *web_;
}

Engine& Engine::Current() {
    if (!g_current) {
        Log::Error("Engine::Current: no engine exists");
        std::abort();
    }
    return *g_current;
}

bool Engine::HasCurrent() {
    return g_current != nullptr;
}

void Engine::Step() {
    Step(options_.fixedDelta);
}

void Engine::Step(double delta) {
    realtime_ += delta;
    time_.Advance(delta, realtime_);
    RunStage(Stage::Input);
    scene_.RunStarts();
    scene_.RunUpdates();
    routines_.RunFrame();
    timers_.Run();
    RunStage(Stage::Tweens);
    scene_.RunLateUpdates();
    RunStage(Stage::Physics);
    routines_.RunEndOfFrame();
    scene_.FlushDestroys();
    RunStage(Stage::FrameEnd);
    RunStage(Stage::Render);
}

void Engine::StepFrames(int frames) {
    for (int i = 0; i < frames && !quitRequested_; ++i) Step();
}

void Engine::StepSeconds(double seconds) {
    StepFrames(static_cast<int>(std::ceil(seconds / options_.fixedDelta - 1e-9)));
}

void Engine::Run(int64_t maxFrames) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    auto deadline = last;
    for (int64_t frame = 0; !quitRequested_ && (maxFrames < 0 || frame < maxFrames); ++frame) {
        if (options_.headless) {
            Step();
            continue;
        }
        const auto now = Clock::now();
        const double delta = std::chrono::duration<double>(now - last).count();
        last = now;
        Step(std::min(delta > 0 ? delta : options_.fixedDelta, kMaxRealtimeDelta));
        const auto period = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(1.0 / targetFrameRate_));
        deadline += period;
        const auto after = Clock::now();
        if (deadline < after) deadline = after;  // late: do not try to catch up
        std::this_thread::sleep_until(deadline);
    }
}

int Engine::AddStageHook(Stage stage, std::function<void()> hook) {
    const int id = nextHookId_++;
    hooks_.push_back({id, stage, std::move(hook)});
    return id;
}

void Engine::RemoveStageHook(int id) {
    std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void Engine::RunStage(Stage stage) {
    const size_t count = hooks_.size();
    for (size_t i = 0; i < count && i < hooks_.size(); ++i) {
        if (hooks_[i].stage == stage) {
            auto fn = hooks_[i].fn;  // a hook may remove itself
            fn();
        }
    }
}

void Engine::SetApplicationPause(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    scene_.BroadcastPause(paused);
}

void Engine::SetApplicationFocus(bool focused) {
    scene_.BroadcastFocus(focused);
}

}  // namespace platform
