#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "board/MapData.h"
#include "board/bubble/Bubble.h"
#include "board/grid/BubbleBoard.h"
#include "data/player/DataManager.h"
#include "framework/ui/FrameworkComponents.h"
#include "platform/core/Log.h"
#include "platform/data/AssetPaths.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/loop/Engine.h"
#include "platform/render/DrawContext.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlBackend.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiComponents.h"
#include "play/GamePlayCtr.h"
#include "shell/GameStartup.h"

// GCC takes the replaced pair of the counter for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
#include "AllocationCounter.h"

namespace {

// The shipped level with the most tiles.
int LargestLevel() {
    const auto folder = platform::StreamingAssetsPath() / "AssetBundles" / "Local" / "levels";
    int best = 1;
    std::size_t most = 0;
    DataManager::skipLevelLoop = true;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string stem = entry.path().stem().string();
        if (entry.path().extension() != ".bytes" || stem.find('-') != std::string::npos) continue;
        MapData map;
        int real = 0;
        const auto info = map.GetLevelInfo(std::stoi(stem), real, true);
        const std::size_t tiles = info ? MapData::DecodeTiles(*info).size() : 0;
        if (tiles > most) {
            most = tiles;
            best = std::stoi(stem);
        }
    }
    DataManager::skipLevelLoop = false;
    return best;
}

// The app's level scene, headless and without drawing: the largest level started and its launcher full.
struct BenchLevel {
    platform::Engine engine;
    platform::ScriptedInput* script = nullptr;
    std::unique_ptr<platform::Input> input;
    std::unique_ptr<platform::EventSystem> events;
    int level = 1;

    BenchLevel() {
        platform::Log::SetStderrLevel(platform::LogLevel::Error);
        auto source = std::make_unique<platform::ScriptedInput>();
        script = source.get();
        input = std::make_unique<platform::Input>(engine, std::move(source));
        events = std::make_unique<platform::EventSystem>(engine, *input);
        platform::RegisterUiComponents();
        RegisterFrameworkComponents();
        GameStartup::InstallServices();
        GameStartup::RegisterScreens();
        level = LargestLevel();
        GameStartup::StartLevel(level);
        WaitReady();
    }
    GamePlayCtr& ctr() { return GamePlayCtr::Instance(); }
    void WaitReady() {
        for (int frame = 0; frame < 1200; ++frame) {
            if (ctr().GetLoadBubble() && ctr().GetWaitBubble() &&
                ctr().CurrentShootStatus() == ShootStatus::Idle &&
                ctr().CurrentTurretStatus() == TurretStatus::Idle)
                return;
            engine.Step();
        }
    }
    // A release aimed at the lowest bubble of the loaded colour (else the lowest one): a shot that
    // lands on its group.
    void Fire() {
        const Bubble* loaded = ctr().GetLoadBubble();
        const Bubble* target = nullptr;
        for (const Bubble* b : *ctr()._bubbleBoard->getBubbleList()) {
            const bool better = !target || b->transform().position().y < target->transform().position().y;
            if (better && (!loaded || b->ID == loaded->ID)) target = b;
        }
        if (!target) return;
        const platform::Vec3 at = target->transform().position();
        script->PressWorld(at);
        script->Wait(2);
        script->Release();
        for (int frame = 0; frame < 6; ++frame) engine.Step();
    }
};

BenchLevel& Level() {
    static BenchLevel level;
    return level;
}

// The level drawn every frame onto a software surface of the design screen's size, as the window
// draws it; for as long as it lives.
struct DrawnLevel {
    platform::SdlBackend* backend = nullptr;
    platform::RenderSystem render;

    explicit DrawnLevel(BenchLevel& level) : render(level.engine, Surface(backend)) {}
    static std::unique_ptr<platform::RenderBackend> Surface(platform::SdlBackend*& out) {
        auto surface = platform::SdlBackend::CreateSoftwareSurface(platform::Screen::kDesignSize);
        out = surface.get();
        return surface;
    }
};

// Puts the level at rest: started, the launcher ready, nothing moving, caches warm.
void Settle(BenchLevel& bench) {
    if (bench.ctr().CurrentStatus() != GameStatus::gameStarted) bench.ctr().Play();
    bench.WaitReady();
    for (int frame = 0; frame < 120; ++frame) bench.engine.Step();
}

// One frame of the largest level while a shot flies and its group pops. Between frames, outside the
// timing, the next shot is fired once the launcher is ready again, and an ended level starts anew.
void BM_LevelFrame(benchmark::State& state) {
    BenchLevel& bench = Level();
    for (auto _ : state) {
        const bool ended = bench.ctr().CurrentStatus() != GameStatus::gameStarted;
        if (ended || bench.ctr().CurrentShootStatus() == ShootStatus::Idle) {
            state.PauseTiming();
            if (ended) bench.ctr().Play();
            bench.WaitReady();
            bench.Fire();
            state.ResumeTiming();
        }
        bench.engine.Step();
    }
    state.counters["bubbles"] = static_cast<double>(bench.ctr()._bubbleBoard->getBubbleList()->size());
    state.counters["level"] = bench.level;
}
BENCHMARK(BM_LevelFrame)->Iterations(600)->Unit(benchmark::kMicrosecond);

// The same level at rest: the launcher ready, nothing flying; heap allocations counted per frame.
void BM_LevelFrameIdle(benchmark::State& state) {
    BenchLevel& bench = Level();
    Settle(bench);
    const long long before = bench_alloc::Count();
    for (auto _ : state) bench.engine.Step();
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench_alloc::Count() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LevelFrameIdle)->Unit(benchmark::kMicrosecond);

// A whole frame of the largest level drawn as the window draws it: at rest (play 0), where the frame
// is built and found unchanged, or while shots fly and pop (play 1), where what changed is redrawn.
// Heap allocations are counted over the timed frames.
void BM_LevelFrameDrawn(benchmark::State& state) {
    BenchLevel& bench = Level();
    DrawnLevel drawn(bench);
    const bool play = state.range(0) == 1;
    Settle(bench);
    long long counted = 0;
    for (auto _ : state) {
        const bool ended = bench.ctr().CurrentStatus() != GameStatus::gameStarted;
        if (play && (ended || bench.ctr().CurrentShootStatus() == ShootStatus::Idle)) {
            state.PauseTiming();
            if (ended) bench.ctr().Play();
            bench.WaitReady();
            bench.Fire();
            state.ResumeTiming();
        }
        const long long before = bench_alloc::Count();
        bench.engine.Step();
        counted += bench_alloc::Count() - before;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(counted) / static_cast<double>(state.iterations());
    state.counters["presented"] = static_cast<double>(drawn.render.presentedFrames());
    state.counters["level"] = bench.level;
}
BENCHMARK(BM_LevelFrameDrawn)
    ->ArgName("play")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

// The largest level at rest built and drawn whole, every pixel: the cost of a frame where all changed.
void BM_FullRedrawLargestLevel(benchmark::State& state) {
    BenchLevel& bench = Level();
    DrawnLevel drawn(bench);
    Settle(bench);
    platform::DrawContext context(platform::DrawPass::Draw, platform::ScreenView::Main(),
                                  drawn.backend->pixelScale(), drawn.backend->metrics());
    for (auto _ : state) {
        platform::BuildFrame(bench.engine, context, drawn.backend->pixelScale());
        drawn.backend->Invalidate();
        drawn.backend->Present(context.list());
        benchmark::DoNotOptimize(context.list().items().size());
    }
    state.counters["items"] = static_cast<double>(context.list().items().size());
    state.counters["level"] = bench.level;
}
BENCHMARK(BM_FullRedrawLargestLevel)->Unit(benchmark::kMillisecond);

// Load and build of the largest level (the previous one torn down first).
void BM_LevelLoad(benchmark::State& state) {
    BenchLevel& bench = Level();
    for (auto _ : state) {
        bench.ctr().Play();
        benchmark::DoNotOptimize(bench.ctr()._bubbleBoard.Get());
    }
    state.counters["bubbles"] = static_cast<double>(bench.ctr()._bubbleBoard->getBubbleList()->size());
}
BENCHMARK(BM_LevelLoad)->Unit(benchmark::kMillisecond);

}  // namespace
