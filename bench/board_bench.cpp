#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "AllocationCounter.h"
#include "board/GlobalData.h"
#include "board/MapData.h"
#include "board/aim/AimTrace.h"
#include "board/aim/ArrowController.h"
#include "board/bubble/Bubble.h"
#include "board/bubble/BubbleFactory.h"
#include "board/grid/BubbleBoard.h"
#include "platform/loop/Engine.h"
#include "platform/render/RenderComponents.h"
#include "platform/scene/SceneObject.h"

namespace {

// Every cell of `rows` rows, colours cycling through the six.
std::vector<CellRecord> FullRows(int rows) {
    std::vector<CellRecord> records;
    for (int r = 0; r < rows; ++r) {
        for (int x = 0; x < RowWidth(-r); ++x) records.push_back({x, -r, (x + 2 * r) % 6 + 1, 0});
    }
    return records;
}

// A board of `rows` full rows resting with its lowest row at the usual height above the launcher.
struct BenchBoard {
    platform::Engine engine;
    BubbleBoard* board = nullptr;

    explicit BenchBoard(int rows) {
        platform::RegisterRenderComponents();
        platform::SceneObject* object = platform::SceneObject::Create("Board");
        object->transform().SetPosition({-2.275f, 0.3f + 0.4f * static_cast<float>(rows - 1), 0});
        board = object->AddComponent<BubbleBoard>();
        auto data = std::make_unique<MapData>();
        data->BubbleData = FullRows(rows);
        board->SetMapData(std::move(data));
    }
    // Back to the pool (what it refuses is destroyed at the end of the frame, as in play).
    void Clear() {
        for (Bubble* b : *board->getBubbleList()) b->Destroy();
        board->getBubbleList()->clear();
        engine.Step();
    }
};

// Building a level's bubbles from its cell records: made through the factory (pooled after the first
// build, as from the second level on), coloured and linked; heap allocations counted per bubble built.
void BM_BoardBuild(benchmark::State& state) {
    BenchBoard bench(static_cast<int>(state.range(0)));
    bench.board->UpdateLoadingMap();
    long long counted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench.Clear();
        state.ResumeTiming();
        const long long before = bench_alloc::Count();
        bench.board->UpdateLoadingMap();
        counted += bench_alloc::Count() - before;
    }
    const auto bubbles = static_cast<double>(bench.board->getBubbleList()->size());
    state.counters["bubbles"] = bubbles;
    state.counters["allocs_per_bubble"] =
        static_cast<double>(counted) / bubbles /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}
BENCHMARK(BM_BoardBuild)->Arg(10)->Arg(30)->Arg(100)->Unit(benchmark::kMicrosecond);

// Tearing down a board of at least `bubbles` bubbles as a level's end does: the board object
// destroyed with every bubble under it, and the frame's destroys run. Linear in the bubbles.
void BM_BoardTeardown(benchmark::State& state) {
    const auto bubbles = static_cast<int>(state.range(0));
    int rows = 0;
    for (int count = 0; count < bubbles; ++rows) count += RowWidth(-rows);
    std::optional<BenchBoard> bench;
    std::size_t built = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench.reset();
        bench.emplace(rows);
        bench->board->UpdateLoadingMap();
        built = bench->board->getBubbleList()->size();
        state.ResumeTiming();
        platform::Destroy(&bench->board->gameObject());
        bench->engine.Step();
    }
    bench.reset();
    state.counters["bubbles"] = static_cast<double>(built);
}
BENCHMARK(BM_BoardTeardown)->Arg(10000)->Arg(100000)->Iterations(2)->Unit(benchmark::kMillisecond);

constexpr std::array<float, 6> kAngles = {62.5f, 75, 88, 97.3f, 118, 141};

// One aim trace of the dragging frame: the sort of the board list, the probes, the dots and the ghost.
void BM_AimTrace(benchmark::State& state) {
    BenchBoard bench(static_cast<int>(state.range(0)));
    bench.board->UpdateLoadingMap();
    Bubble* ghost = BubbleFactory::CreateBubble(-1, &bench.board->gameObject(), {}, {});
    ArrowController& arrow = ArrowController::Instance();
    arrow.Init({0, -4.5f, 0});
    arrow.SetBoard(bench.board, ghost);
    std::size_t i = 0;
    for (auto _ : state) {
        arrow.SetAngleBegan(kAngles[i++ % kAngles.size()]);
        arrow.UpdateArrow(1);
        benchmark::DoNotOptimize(arrow.arrowPath.data());
    }
}
BENCHMARK(BM_AimTrace)->Arg(11)->Arg(20)->Arg(40)->Unit(benchmark::kMicrosecond);

// The probing alone over a resting board of 40 full rows, each probe answered by the plain scan of
// the board list (range 0) or by the height index the aim line uses (range 1).
void BM_AimProbes(benchmark::State& state) {
    constexpr int rows = 40;
    const float top = 0.3f + 0.4f * static_cast<float>(rows - 1);
    std::vector<AimBubble> sorted;
    for (int r = rows - 1; r >= 0; --r) {
        for (int x = 0; x < RowWidth(-r); ++x) {
            const platform::Vec3 p = GlobalData::GetMapLocalPosition(x, -r);
            sorted.push_back({{p.x - 2.275f, top + p.y}, r == rows - 1 ? 4 : 6});
        }
    }
    const bool indexed = state.range(0) == 1;
    std::size_t i = 0;
    for (auto _ : state) {
        const AimHitIndex index(sorted);
        const AimHitTest meet =
            indexed ? AimHitTest([&index](platform::Vec2 p) { return index.Meet(p); })
                    : AimHitTest([&sorted](platform::Vec2 p) { return MeetBubbleByScan(sorted, p); });
        const AimTraceResult result = TraceAim(kAngles[i++ % kAngles.size()], {0, -4.5f}, top, meet);
        benchmark::DoNotOptimize(result.path.data());
    }
}
BENCHMARK(BM_AimProbes)->ArgName("indexed")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
