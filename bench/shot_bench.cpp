// The board's resolution of one shot, timed and with its heap allocations counted.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "board/GlobalData.h"
#include "board/IGamePlayCtr.h"
#include "board/MapData.h"
#include "board/bubble/Bubble.h"
#include "board/bubble/BubbleFactory.h"
#include "board/grid/BubbleBoard.h"
#include "board/grid/PopRings.h"
#include "platform/loop/Engine.h"
#include "platform/render/RenderComponents.h"
#include "platform/scene/SceneObject.h"

namespace {

constexpr int kCluster = 7;  // rows of the cut-off cluster below the red group
constexpr int kChannel = 5;  // column left empty below the red rows; the shot lands at its top
constexpr int kUniversal = GlobalData::UniversalId;

// Row 0 yellow; rows 1-`redRows` red; below, a cluster that hangs only from the reds, coloured so
// that no two neighbours share a colour (no group the universal shot could take), with the channel
// the shot came up through.
std::vector<CellRecord> WorstCase(int redRows) {
    const int rows = redRows + 1 + kCluster;
    std::vector<CellRecord> records;
    std::vector<int> colour(static_cast<std::size_t>(rows * 11), 0);
    auto at = [&](int x, int y) -> int& { return colour[static_cast<std::size_t>(-y * 11 + x)]; };
    for (int r = 0; r < rows; ++r) {
        const int y = -r;
        for (int x = 0; x < RowWidth(y); ++x) {
            int c = r == 0 ? 2 : 3;
            if (r > redRows) {
                if (x == kChannel) continue;
                // The smallest of 1, 4, 5, 6 that no neighbour placed before has.
                for (int candidate : {1, 4, 5, 6}) {
                    bool taken = false;
                    for (GridCell n : LinkCells({x, y})) {
                        if (n != GridCell{x, y} && n.y <= 0 && (n.y > y || n.x < x) &&
                            at(n.x, n.y) == candidate)
                            taken = true;
                    }
                    if (!taken) {
                        c = candidate;
                        break;
                    }
                }
            }
            at(x, y) = c;
            records.push_back({x, y, c, 0});
        }
    }
    return records;
}

// The level controller as far as a resolution needs it: the pop list linked and given its pop rings
// as the controller does before the pops start, the pops' end callback kept for the benchmark to run.
struct BenchCtr : IGamePlayCtr {
    std::function<void()> finish;
    BubbleBoard* board = nullptr;
    PopRings rings;
    int ringSum = 0;
    void ExecuteBubbleLists(Bubble* /*shot*/, std::function<void()> killFinish) override {
        board->LinkKillList(KillList);
        rings.Begin(KillList);
        ringSum = 0;
        for (Bubble* b : KillList) ringSum += rings.Ring(*b);
        rings.End();
        finish = std::move(killFinish);
    }
};

struct ShotBench {
    const int redRows;
    platform::Engine engine;
    BenchCtr play;
    BubbleBoard* board = nullptr;
    Bubble* shot = nullptr;
    std::size_t removed = 0;
    std::size_t dropped = 0;

    explicit ShotBench(int red) : redRows(red) {
        platform::RegisterRenderComponents();
        platform::SceneObject* object = platform::SceneObject::Create("Board");
        object->transform().SetPosition({-2.275f, 0.3f + 0.4f * static_cast<float>(redRows + kCluster), 0});
        board = object->AddComponent<BubbleBoard>();
        auto data = std::make_unique<MapData>();
        data->BubbleData = WorstCase(redRows);
        board->SetMapData(std::move(data));
        play._bubbleBoard = board;
        play.board = board;
        board->UpdateLoadingMap();
    }

    // The board as built, and the universal shot seated at the channel's top.
    void Reset() {
        for (Bubble* b : *board->getBubbleList()) b->Destroy();
        for (Bubble* b : play.KillList) b->Destroy();
        for (Bubble* b : play.DropList) b->Destroy();
        board->getBubbleList()->clear();
        play.KillList.clear();
        play.DropList.clear();
        engine.Step();
        board->UpdateLoadingMap();
        const int y = -(redRows + 1);
        shot = BubbleFactory::CreateBubble(kUniversal, &board->gameObject(),
                                           GlobalData::GetMapLocalPosition(kChannel, y), {},
                                           GlobalData::Bubble_Diameter);
        shot->component->SetBubbleColor(kUniversal, false, 0, true);
        shot->_positionX = kChannel;
        shot->_positionY = y;
        board->SetBubbleLinks(*shot, false, false, nullptr);
        board->getBubbleList()->push_back(shot);
        board->_lastFlyingBubble = shot;
    }
    void Resolve() {
        board->UpdateProcessList();
        if (play.finish) std::exchange(play.finish, nullptr)();
        removed = play.KillList.size();
        dropped = play.DropList.size();
    }
};

// One huge red group taken by a universal shot, which cuts off a large cluster: the matching, the
// hand-over of the pops with their kill links and rings and, after them, the drop. 7 red rows are the
// height of the tallest shipped level (15 rows in all); 19 make a cascade of 200 pops. Allocations are
// counted over the timed part of each shot once the board is warm. What remains is the game's own:
// the kill-link list of each popped bubble that never popped before (a recycled one keeps its room),
// the analytics "remove" event with its public properties, and the pop sounds started.
void BM_ShotResolution(benchmark::State& state) {
    ShotBench bench(static_cast<int>(state.range(0)));
    for (int warm = 0; warm < 3; ++warm) {
        bench.Reset();
        bench.Resolve();
    }
    long long counted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench.Reset();
        state.ResumeTiming();
        const long long before = bench_alloc::Count();
        bench.Resolve();
        counted += bench_alloc::Count() - before;
    }
    state.counters["removed"] = static_cast<double>(bench.removed);
    state.counters["dropped"] = static_cast<double>(bench.dropped);
    state.counters["allocs_per_shot"] =
        static_cast<double>(counted) /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}
BENCHMARK(BM_ShotResolution)->ArgName("red_rows")->Arg(7)->Arg(19)->Unit(benchmark::kMicrosecond);

}  // namespace
