#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "board/IGamePlayCtr.h"
#include "board/MapData.h"
#include "board/bubble/Bubble.h"
#include "board/grid/BubbleBoard.h"
#include "platform/loop/Engine.h"
#include "platform/render/RenderComponents.h"
#include "platform/scene/SceneObject.h"
#include "play/forecast/StrategyD.h"
#include "play/forecast/StrategyE.h"
#include "play/scan/DetectorMachine.h"

namespace {

constexpr platform::Vec3 kLauncher{0, -4, 0};

// `count` bubbles filling the rows from the top in patches of one colour, so that the landing cells
// see groups of several bubbles, as on a level.
std::vector<CellRecord> Cells(int count) {
    std::vector<CellRecord> records;
    for (int r = 0; static_cast<int>(records.size()) < count; ++r) {
        for (int x = 0; x < RowWidth(-r) && static_cast<int>(records.size()) < count; ++x) {
            records.push_back({x, -r, (x / 3 + r / 2) % 6 + 1, 0});
        }
    }
    return records;
}

// A level of `count` bubbles, its lowest row resting at the usual height above the launcher, with
// the controller and the scene's scanner.
struct BenchLevel {
    platform::Engine engine;
    IGamePlayCtr ctr;
    BubbleBoard* board = nullptr;
    DetectorMachine* scanner = nullptr;

    explicit BenchLevel(int count) {
        platform::RegisterRenderComponents();
        const std::vector<CellRecord> cells = Cells(count);
        const int rows = 1 - cells.back().y;
        platform::SceneObject* object = platform::SceneObject::Create("Board");
        object->transform().SetPosition({-2.275f, 0.3f + 0.4f * static_cast<float>(rows - 1), 0});
        board = object->AddComponent<BubbleBoard>();
        auto data = std::make_unique<MapData>();
        data->BubbleData = cells;
        board->SetMapData(std::move(data));
        board->UpdateLoadingMap();
        board->lowestBubbleY = 1 - rows;
        ctr._bubbleBoard = board;
        scanner = platform::SceneObject::Create("Detector")->AddComponent<DetectorMachine>();
        engine.Step();
    }
    std::vector<Bubble*> Scan() {
        std::vector<Bubble*> found;
        bool done = false;
        scanner->RunOnce(kLauncher, [&](const std::vector<Bubble*>& bubbles) {
            found = bubbles;
            done = true;
        });
        while (!done) engine.Step();
        return found;
    }
};

// One forecast on its worker's snapshot: groups next to every landing cell, a drop count per group,
// the weights and the draw.
template <class Strategy>
void BM_Forecast(benchmark::State& state) {
    BenchLevel level(static_cast<int>(state.range(0)));
    StrategyContext context;
    context.CurrentBoard = [&level] { return level.board; };
    Strategy strategy(context);
    strategy.ReSet();
    level.board->AllVisualBubble = level.Scan();
    const ForecastSnapshot snapshot = strategy.TakeSnapshot();
    const std::vector<int> history;
    for (auto _ : state) {
        ForecastTables tables;
        benchmark::DoNotOptimize(strategy.Forecast(snapshot, tables, history));
    }
    ForecastTables tables;
    strategy.Forecast(snapshot, tables, history);
    int groups = 0;
    for (const auto& [cell, areas] : tables.siteDic) groups += static_cast<int>(areas.size());
    state.counters["landing_cells"] = static_cast<double>(snapshot.landingCells.size());
    state.counters["groups"] = groups;
}

// What the main thread pays per request: the snapshot of the board and the scan.
void BM_ForecastSnapshot(benchmark::State& state) {
    BenchLevel level(static_cast<int>(state.range(0)));
    StrategyContext context;
    context.CurrentBoard = [&level] { return level.board; };
    StrategyE strategy(context);
    strategy.ReSet();
    level.board->AllVisualBubble = level.Scan();
    for (auto _ : state) benchmark::DoNotOptimize(strategy.TakeSnapshot().board.size());
}

// One whole scan of the largest board: 185 rays spread over about eleven frames.
void BM_Reachability(benchmark::State& state) {
    BenchLevel level(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(level.Scan().size());
}

}  // namespace

BENCHMARK_TEMPLATE(BM_Forecast, StrategyD)
    ->Name("BM_Forecast/D")
    ->Arg(50)
    ->Arg(200)
    ->Arg(400)
    ->Arg(660)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Forecast, StrategyE)
    ->Name("BM_Forecast/E")
    ->Arg(50)
    ->Arg(200)
    ->Arg(400)
    ->Arg(660)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ForecastSnapshot)->Arg(660)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Reachability)->Arg(660)->Unit(benchmark::kMillisecond);
