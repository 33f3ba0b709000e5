#include <benchmark/benchmark.h>

#include <memory>

#include "board/GlobalData.h"
#include "data/backend/CommHttpManager.h"
#include "data/backend/UserNetInfo.h"
#include "framework/core/IMsgSender.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/ui/FrameworkComponents.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/loop/Engine.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiComponents.h"
#include "play/GamePlayCtr.h"
#include "shell/GameStartup.h"

namespace {

constexpr int kDropped = 200;
// A drop's effects live a second; a new drop starts as the last one's have gone.
constexpr int kFramesPerDrop = 70;

// The app's level scene, headless and without drawing, with the bomb unlocked so that a big drop
// sends its sparks to the bomb button.
struct BenchPanel : IMsgSender {
    platform::Engine engine;
    std::unique_ptr<platform::Input> input;
    std::unique_ptr<platform::EventSystem> events;

    BenchPanel() {
        platform::Log::SetStderrLevel(platform::LogLevel::Error);
        input = std::make_unique<platform::Input>(engine, std::make_unique<platform::ScriptedInput>());
        events = std::make_unique<platform::EventSystem>(engine, *input);
        platform::RegisterUiComponents();
        RegisterFrameworkComponents();
        GameStartup::InstallServices();
        GameStartup::RegisterScreens();
        CommHttpManager::GetUserInfo().lockBomb = 1;
        GameStartup::StartLevel(20);
        GamePlayCtr& ctr = GamePlayCtr::Instance();
        for (int frame = 0; frame < 1200 && ctr.CurrentStatus() != GameStatus::gameStarted; ++frame)
            engine.Step();
    }
    // Every bubble of a big drop leaves the screen at once, after a shot that earned the bomb charge.
    void Drop() {
        GlobalData& level = GlobalData::Instance();
        level.IsGetBomb = true;
        level.IsActiveBomb = false;
        for (int i = 0; i < kDropped; ++i) {
            const platform::Vec3 at{-2.2f + 0.022f * static_cast<float>(i), -5.5f, 0};
            MsgDispatcher::SendMsg(this, MsgName::PLAY_DROP_EFFECT, {at, 1 + i % 6});
        }
    }
};

// One frame of the in-level panel while a 200-bubble drop plays its effects and sparks (the drop's
// messages are sent outside the timing).
void BM_PanelDropFrame(benchmark::State& state) {
    static BenchPanel bench;
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % kFramesPerDrop == 0) {
            state.PauseTiming();
            bench.Drop();
            state.ResumeTiming();
        }
        bench.engine.Step();
    }
    state.counters["dropped"] = kDropped;
}
BENCHMARK(BM_PanelDropFrame)->Iterations(700)->Unit(benchmark::kMicrosecond);

}  // namespace
