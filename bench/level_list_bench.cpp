#include <benchmark/benchmark.h>

#include "data/backend/CommHttpManager.h"
#include "framework/ui/FrameworkComponents.h"
#include "meta/MapListItem.h"
#include "meta/MapListView.h"
#include "platform/core/Log.h"
#include "platform/data/Resources.h"
#include "platform/loop/Engine.h"
#include "platform/scene/Instantiate.h"
#include "platform/ui/UiComponents.h"

namespace {

// The home's level list on the root canvas, headless and without drawing, opened at level 5,000.
struct BenchList {
    platform::Engine engine;
    MapListView* view = nullptr;
    static constexpr int kCurrentLevel = 5000;

    BenchList() {
        platform::Log::SetStderrLevel(platform::LogLevel::Error);
        platform::RegisterUiComponents();
        RegisterFrameworkComponents();
        MapListView::RegisterComponents();
        UserNetInfo& user = CommHttpManager::GetUserInfo();
        user.CurrentLevel = kCurrentLevel;
        CommHttpManager::SaveUserInfo(user, false);
        platform::SceneObject* canvas = platform::Instantiate(*platform::Resources().LoadTemplate("Canvas"));
        canvas->SetName("Canvas");
        view = MapListView::Create(*canvas);
        view->InitMapListView(24);
        engine.Step();
    }
    platform::RecyclingList& list() { return *view->list(); }
};

BenchList& List() {
    static BenchList list;
    return list;
}

// One frame of a fling across the list at 9,000 px/s: the shown items move, and every few frames an
// item (a page of 24 cards) comes into view and is drawn from the level table.
void BM_LevelListFling(benchmark::State& state) {
    BenchList& bench = List();
    platform::RecyclingList& list = bench.list();
    constexpr double kStep = 9000.0 / 60;
    double at = list.scrollPosition();
    for (auto _ : state) {
        at += kStep;
        if (at > list.maxScrollPosition()) at = 0;
        list.SetScrollPosition(at);
        bench.engine.Step();
    }
    state.counters["views"] = list.createdItemCount();
}
BENCHMARK(BM_LevelListFling)->Unit(benchmark::kMicrosecond);

// The jump from the current level's item to the last item of the list.
void BM_LevelListJump(benchmark::State& state) {
    BenchList& bench = List();
    platform::RecyclingList& list = bench.list();
    const int current = MapListItem::IndexOfLevel(BenchList::kCurrentLevel, 24);
    for (auto _ : state) {
        state.PauseTiming();
        list.MovePanelToItemIndex(current);
        state.ResumeTiming();
        list.MovePanelToItemIndex(MapListView::kItemCount - 1);
    }
}
BENCHMARK(BM_LevelListJump)->Unit(benchmark::kMicrosecond);

}  // namespace
