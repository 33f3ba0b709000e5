#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "board/GlobalData.h"
#include "board/MapData.h"
#include "board/grid/BubbleBoard.h"
#include "data/player/DataManager.h"
#include "platform/core/Random.h"
#include "platform/loop/Engine.h"
#include "platform/render/RenderComponents.h"
#include "platform/scene/SceneObject.h"
#include "play/StrategyFactory.h"

namespace {

// `count` bubbles filling rows from the top, colours cycling through the six.
std::vector<CellRecord> Bubbles(int count) {
    std::vector<CellRecord> records;
    for (int r = 0; static_cast<int>(records.size()) < count; ++r) {
        for (int x = 0; x < RowWidth(-r) && static_cast<int>(records.size()) < count; ++x)
            records.push_back({x, -r, (x + 2 * r) % 6 + 1, 0});
    }
    return records;
}

// A level of `count` bubbles resting with its lowest row at the usual height above the launcher, and
// the factory's strategies started on it.
struct BenchLevel {
    platform::Engine engine;
    platform::Random random{5};
    BubbleBoard* board = nullptr;
    StrategyFactory factory{{
        .CurrentBoard = [this] { return board; },
        .IsGoldLevel = {},
        .Random = [this]() -> platform::Random& { return random; },
    }};

    explicit BenchLevel(int count) {
        platform::RegisterRenderComponents();
        const CommConfigBean defaults;
        DataManager::SetCommConfig(defaults);
        GlobalData::InvalidShot = 0;
        std::vector<CellRecord> records = Bubbles(count);
        const int rows = 1 - records.back().y;
        platform::SceneObject* object = platform::SceneObject::Create("Board");
        object->transform().SetPosition({-2.275f, 0.3f + 0.4f * static_cast<float>(rows - 1), 0});
        board = object->AddComponent<BubbleBoard>();
        auto data = std::make_unique<MapData>();
        data->BubbleData = std::move(records);
        board->SetMapData(std::move(data));
        board->UpdateLoadingMap();
    }
};

// One launcher colour of a level without preset colours left: A's band pick over the lowest 9 rows,
// B's roulette, C's most frequent colour among the bubbles a shot can reach.
void BM_StrategyPick(benchmark::State& state, const std::string& letter) {
    BenchLevel level(static_cast<int>(state.range(0)));
    level.factory.Reset(letter);
    for (auto _ : state) benchmark::DoNotOptimize(level.factory.GetRandomID(letter));
    state.counters["bubbles"] = static_cast<double>(level.board->getBubbleList()->size());
}

// Strategy A after a shot that removed nothing: the collider colour.
void BM_StrategyPickAfterMiss(benchmark::State& state) {
    BenchLevel level(static_cast<int>(state.range(0)));
    level.factory.Reset("A");
    for (auto _ : state) {
        GlobalData::InvalidShot = 1;
        benchmark::DoNotOptimize(level.factory.GetRandomID("A"));
    }
    GlobalData::InvalidShot = 0;
}

const bool registered = [] {
    for (const std::string letter : {"A", "B", "C"}) {
        benchmark::RegisterBenchmark(("BM_StrategyPick/" + letter).c_str(), BM_StrategyPick, letter)
            ->Arg(50)
            ->Arg(200)
            ->Arg(400)
            ->Arg(660)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("BM_StrategyPick/A_afterMiss", BM_StrategyPickAfterMiss)
        ->Arg(50)
        ->Arg(660)
        ->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace
