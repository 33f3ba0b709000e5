/*
 * Runs the game frame by frame: Run and the Step calls advance the clock, then take hooks, scene,
 * routines and timers through one fixed order. Other modules join through a hook list that the
 * engine owns and StageHook handles point to weakly, so a handle may outlive its engine. Engines
 * alive form a global stack with the current one on top; one made on an empty stack first runs the
 * registered cache resets. Destruction drops scene, services and hooks before it checks that no
 * attached service is left.
 */
#include "platform/loop/Engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/data/PreferenceStore.h"
#include "platform/net/WebClient.h"

namespace platform {

// One list serves all stages of an engine, in the order of adding. Ids start at 1 and are not
// reused, so the 0 of a default StageHook matches no entry.
struct StageHooks {
    struct Entry {
        int id;
        Stage stage;
        std::function<void()> fn;
    };
    std::vector<Entry> entries;
    int nextId = 1;
};

namespace {
// Engines alive, oldest first; the last is the current one, also kept apart for the hot path.
std::vector<Engine*>& Engines() {
    static std::vector<Engine*> engines;
    return engines;
}
Engine* g_current = nullptr;

std::vector<std::function<void()>>& CacheResets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}

// A long stall (a debugger, a dragged window) must not turn into one huge game step.
constexpr double kMaxRealtimeDelta = 1.0 / 3.0;
}  // namespace

StageHook::StageHook(StageHook&& other) noexcept : hooks_(std::move(other.hooks_)), id_(other.id_) {
    other.hooks_.reset();
}

StageHook& StageHook::operator=(StageHook&& other) noexcept {
    if (this != &other) {
        // Give up the old hook first: once hooks_ is overwritten, this handle could no longer find
        // the old entry, which would go on running. The self-check above keeps a hook from
        // removing its own entry.
        Remove();
        hooks_ = std::move(other.hooks_);
        id_ = other.id_;
        other.hooks_.reset();
    }
    return *this;
}

void StageHook::Remove() {
    if (const auto hooks = hooks_.lock()) {
        std::erase_if(hooks->entries, [this](const StageHooks::Entry& e) { return e.id == id_; });
    }
    hooks_.reset();
}

void RegisterCacheReset(std::function<void()> reset) {
    CacheResets().push_back(std::move(reset));
}

Engine::Engine(EngineOptions options)
    : options_(std::move(options)), random_(options_.seed), hooks_(std::make_shared<StageHooks>()) {
    // Resets run before this engine is listed, so one that calls Current would abort.
    if (Engines().empty()) {
        // A reset may touch another cache that registers again: run until none is left.
        auto& resets = CacheResets();
        while (!resets.empty()) {
            // Taken out of the vector before the call, since a reset that registers again may move
            // the elements. The newest goes first.
            const std::function<void()> reset = std::move(resets.back());
            resets.pop_back();
            reset();
        }
    }
    Engines().push_back(this);
    g_current = this;
}

Engine::~Engine() {
    // Routine frames and timers may hold handles into the scene: drop them first.
    routines_.Clear();
    timers_.Clear();
    scene_.Clear();
    web_.reset();
    preferences_.reset();
    services_.clear();
    hooks_.reset();
    // Checked after services_ is cleared, so a service owned there can still detach itself in its
    // destructor.
    if (!attached_.empty()) {
        // Each holds this engine by reference: going on would touch freed memory.
        Log::Error("Engine: destroyed while a service it runs is still alive");
        std::abort();
    }
    // Only a temporary folder chosen by dataDir() is deleted, after the preference store in it is
    // gone; one given in the options stays.
    if (ownsDataDir_) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
    auto& engines = Engines();
    if (engines.back() != this) Log::Error("Engine: destroyed before an engine made after it");
    std::erase(engines, this);
    g_current = engines.empty() ? nullptr : engines.back();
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
    // Cleared before the first stage, so only KeepAwake calls made within this frame reset
    // quietFrames_.
    awake_ = false;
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
    quietFrames_ = awake_ ? 0 : std::min(quietFrames_ + 1, kQuietFramesBeforeRest);
}

void Engine::StepFrames(int frames) {
    for (int i = 0; i < frames && !quitRequested_; ++i) Step();
}

void Engine::StepSeconds(double seconds) {
    // Rounds up to whole frames: at 1/60 s a step, 0.51 s is 30.6 steps and gives 31. The 1e-9
    // takes off rounding noise, so a quotient a hair above 30 gives 30, not 31.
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
        // Two equal clock readings give one fixed step instead of zero; a stall of 2 s counts as
        // 1/3 s of game time.
        Step(std::min(delta > 0 ? delta : options_.fixedDelta, kMaxRealtimeDelta));
        const auto period = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(1.0 / targetFrameRate_));
        // Builds on the previous deadline, not on the present time, so small oversleeps do not add
        // up. At 60 fps a frame done after 5 ms sleeps about 11.7 ms more.
        deadline += period;
        const auto after = Clock::now();
        if (deadline < after) deadline = after;  // late: do not try to catch up
        if (resting()) {
            Rest();
            // The rest stands in for this frame's pacing, and the next deadline counts from the
            // wake-up. The time rested goes into the next delta.
            deadline = Clock::now();
            continue;
        }
        std::this_thread::sleep_until(deadline);
    }
}

void Engine::Rest() {
    // The nearest of the three wins: with a timer due in 0.04 s the wait is 0.04 s, not 0.1 s.
    // Zero or less means something is due already.
    const double until = std::min({kLongestRest, timers_.SecondsToNext(), routines_.SecondsToNextWake()});
    if (until <= 0) return;
    if (restWait_) {
        restWait_(until);
    } else {
        std::this_thread::sleep_for(std::chrono::duration<double>(until));
    }
}

StageHook Engine::AddStageHook(Stage stage, std::function<void()> hook) {
    const int id = hooks_->nextId++;
    hooks_->entries.push_back({id, stage, std::move(hook)});
    return StageHook(hooks_, id);
}

void Engine::RunStage(Stage stage) {
    // Walk the ids of a snapshot: a hook may add or remove hooks, itself included, without making
    // a later hook skip its turn; one removed meanwhile is not run.
    thread_local std::vector<int> ids;
    // A hook may run a stage itself and so use this same buffer: each call owns the part from mark
    // on and cuts it off at the end. Indexes, unlike iterators, survive a reallocation by the
    // inner call.
    const size_t mark = ids.size();
    for (const StageHooks::Entry& e : hooks_->entries) {
        if (e.stage == stage) ids.push_back(e.id);
    }
    const std::shared_ptr<StageHooks> hooks = hooks_;
    for (size_t i = mark; i < ids.size(); ++i) {
        const int id = ids[i];
        const auto it = std::find_if(hooks->entries.begin(), hooks->entries.end(),
                                     [id](const StageHooks::Entry& e) { return e.id == id; });
        if (it == hooks->entries.end()) continue;
        const std::function<void()> fn = it->fn;  // the entry may go while it runs
        fn();
    }
    ids.resize(mark);
}

void* Engine::AttachedOf(Kind kind) const {
    for (auto it = attached_.rbegin(); it != attached_.rend(); ++it) {
        if (it->first == kind) return it->second;
    }
    return nullptr;
}

void Engine::AttachOf(Kind kind, void* service) {
    attached_.emplace_back(kind, service);
}

void Engine::DetachOf(Kind kind, void* service) {
    // Order matters only within one kind. A wrong order is logged, but the entry is erased all the
    // same, so AttachedOf no longer returns this service.
    const auto newest = std::find_if(attached_.rbegin(), attached_.rend(),
                                     [kind](const auto& entry) { return entry.first == kind; });
    if (newest != attached_.rend() && newest->second != service) {
        Log::Error("Engine: a service was destroyed before one of its kind made after it");
    }
    std::erase(attached_, std::pair<Kind, void*>(kind, service));
}

void Engine::SetApplicationPause(bool paused) {
    // Repeats stop here, so the scene hears of pause changes only; focus is passed on at each
    // call.
    if (paused_ == paused) return;
    paused_ = paused;
    scene_.BroadcastPause(paused);
}

void Engine::SetApplicationFocus(bool focused) {
    scene_.BroadcastFocus(focused);
}

}  // namespace platform
