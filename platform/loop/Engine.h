#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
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

// Points in the frame where the other platform modules plug in, in frame order.
enum class Stage { Input, Tweens, Physics, FrameEnd, Render };

// Owns the clock, the scene and every scheduler, and runs frames in one fixed order:
// input, starts, update, routines, timers and invokes, tweens, late update, physics,
// end-of-frame routines, deferred destroys, frame-end work, render.
class Engine {
  public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that game code runs in (the most recently created one alive).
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

    int AddStageHook(Stage stage, std::function<void()> hook);
    void RemoveStageHook(int id);

    void SetApplicationPause(bool paused);
    void SetApplicationFocus(bool focused);
    bool paused() const { return paused_; }

  private:
    struct Hook {
        int id;
        Stage stage;
        std::function<void()> fn;
    };
    void RunStage(Stage stage);

    EngineOptions options_;
    Time time_;
    Random random_;
    RoutineScheduler routines_{time_};
    Timers timers_{time_};
    Scene scene_;
    std::vector<Hook> hooks_;
    int nextHookId_ = 1;
    bool quitRequested_ = false;
    bool paused_ = false;
    int targetFrameRate_ = 60;
    double realtime_ = 0;
    Engine* previous_ = nullptr;
    std::filesystem::path dataDir_;
    bool ownsDataDir_ = false;
    // Declared last: they unhook themselves from hooks_ when the engine goes.
    std::unique_ptr<PreferenceStore> preferences_;
    std::unique_ptr<WebClient> web_;
};

}  // namespace platform
