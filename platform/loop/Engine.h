#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/loop/CacheReset.h"
#include "platform/loop/StageHook.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/routine/Timers.h"
#include "platform/scene/Scene.h"

namespace platform {

class PreferenceStore;
class WebClient;

struct EngineOptions {
    bool headless = true;            // fixed virtual clock; otherwise real time paced to the frame rate
    double fixedDelta = 1.0 / 60.0;  // one headless frame
    uint64_t seed = 1;               // random source
    std::filesystem::path dataDir;   // preferences, journals, log file (empty: none)
};

// Owns the clock, the scene and every scheduler, and runs frames in one fixed order:
// input, starts, update, routines, timers and invokes, tweens, late update, physics,
// end-of-frame routines, deferred destroys, frame-end work, render.
class Engine {
  public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that game code runs in: the most recently created one alive. Engines go in the
    // reverse order of their making; another order is logged as an error and the newest left stays current.
    static Engine& Current();
    static bool HasCurrent();

    const EngineOptions& options() const { return options_; }
    Scene& scene() { return scene_; }
    Time& time() { return time_; }
    Random& random() { return random_; }
    RoutineScheduler& routines() { return routines_; }
    Timers& timers() { return timers_; }
    // The data folder, the preference store in it (saved at every frame end) and the web client
    // (polled at every frame's input stage); each is made on first use.
    const std::filesystem::path& dataDir();
    PreferenceStore& preferences();
    WebClient& web();

    // Runs one frame of `delta` seconds (the fixed step by default).
    void Step();
    void Step(double delta);
    void StepFrames(int frames);
    // Enough fixed frames to cover `seconds`.
    void StepSeconds(double seconds);
    // Runs frames until Quit (or `maxFrames`, when >= 0); headless as fast as possible, else paced.
    void Run(int64_t maxFrames = -1);
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : 60; }
    int targetFrameRate() const { return targetFrameRate_; }

    // Says that this frame did something that shows or is about to (a changed picture, input, a
    // running animation). A paced run whose frames have done nothing for a while rests: it waits
    // for input, the next timer or timed routine, or a short poll of whatever else runs, before
    // the next frame.
    void KeepAwake() { awake_ = true; }
    bool resting() const { return quietFrames_ >= kQuietFramesBeforeRest; }
    // How a resting run waits: up to `seconds`, returning early when input arrives (a plain sleep
    // unless the input source gives a better way).
    void SetRestWait(std::function<void(double seconds)> wait) { restWait_ = std::move(wait); }

    // Hooks of one stage run in the order they were added; one added during a stage runs from the next frame.
    [[nodiscard]] StageHook AddStageHook(Stage stage, std::function<void()> hook);

    // Services that attach themselves to this engine (input, event system, render system, device):
    // the newest attached of a kind is the current one. Each must go before its engine.
    template <class T>
    T* Attached() const {
        return static_cast<T*>(AttachedOf(KindOf<T>()));
    }
    template <class T>
    void Attach(T* service) {
        AttachOf(KindOf<T>(), service);
    }
    template <class T>
    void Detach(T* service) {
        DetachOf(KindOf<T>(), service);
    }
    // Per-engine module state made on first use and freed with the engine, after its scene (see
    // EngineService.h).
    template <class T>
    std::shared_ptr<void>& ServiceSlot() {
        return services_[KindOf<T>()];
    }

    void SetApplicationPause(bool paused);
    void SetApplicationFocus(bool focused);
    bool paused() const { return paused_; }

  private:
    using Kind = const void*;
    template <class T>
    static Kind KindOf() {
        static const char kind = 0;
        return &kind;
    }
    void* AttachedOf(Kind kind) const;
    void AttachOf(Kind kind, void* service);
    void DetachOf(Kind kind, void* service);
    void RunStage(Stage stage);

    EngineOptions options_;
    Time time_;
    Random random_;
    RoutineScheduler routines_{time_};
    Timers timers_{time_};
    Scene scene_;
    std::shared_ptr<StageHooks> hooks_;
    std::vector<std::pair<Kind, void*>> attached_;
    std::unordered_map<Kind, std::shared_ptr<void>> services_;
    // Half a second of quiet frames before resting; a rest polls at least ten times a second.
    static constexpr int kQuietFramesBeforeRest = 30;
    static constexpr double kLongestRest = 0.1;
    void Rest();

    bool awake_ = false;
    int quietFrames_ = 0;
    std::function<void(double)> restWait_;
    bool quitRequested_ = false;
    bool paused_ = false;
    int targetFrameRate_ = 60;
    double realtime_ = 0;
    std::filesystem::path dataDir_;
    bool ownsDataDir_ = false;
    // Declared last: they unhook themselves from hooks_ when the engine goes.
    std::unique_ptr<PreferenceStore> preferences_;
    std::unique_ptr<WebClient> web_;
};

}  // namespace platform
