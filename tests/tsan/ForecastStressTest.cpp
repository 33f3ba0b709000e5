#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

#include "../play/LevelFixture.h"
#include "framework/core/MultiThreadManager.h"
#include "platform/core/Log.h"
#include "play/forecast/StrategyD.h"
#include "play/forecast/StrategyE.h"

// The colour forecast under ThreadSanitizer: overlapping requests on strategies D and E while the
// main thread changes, empties and rebuilds the board; every answer must reach its callback once,
// on the main thread, with only the forecast's own lock and flag between the threads.
namespace {

using namespace std::chrono_literals;

// Strategy E whose every fifth forecast fails half-way.
class FailingE : public StrategyE {
  public:
    using StrategyE::StrategyE;
    ~FailingE() override { WaitForForecasts(); }

    void InitSafeColorList(const ForecastSnapshot& snapshot, ForecastTables& tables) const override {
        static std::atomic<int> calls{0};
        if (++calls % 5 == 0) throw std::runtime_error("forecast failed");
        StrategyE::InitSafeColorList(snapshot, tables);
    }
};

struct Requests {
    std::vector<int> answers;  // count of answers per request
    std::vector<int> values;
    std::thread::id main = std::this_thread::get_id();
    bool offMain = false;

    IStrategy::ColorCallback Next() {
        const size_t id = answers.size();
        answers.push_back(0);
        values.push_back(0);
        return [this, id](int value) {
            ++answers[id];
            values[id] = value;
            offMain = offMain || std::this_thread::get_id() != main;
        };
    }
    bool AllAnswered() const {
        return std::ranges::all_of(answers, [](int n) { return n > 0; });
    }
};

struct ForecastStressTest : ::testing::Test, LevelFixture {};

TEST_F(ForecastStressTest, OverlappingRequestsAreEachAnsweredOnceWhileTheBoardChanges) {
    platform::LogCapture log;  // the failed forecasts
    std::mt19937 rng(7);
    StrategyD d{Context()};
    FailingE e{Context()};
    StrategyForcast* strategies[] = {&d, &e};
    Requests requests;
    const auto rebuild = [&] {
        Build(FullRows(4 + static_cast<int>(rng() % 8)));
        for (StrategyForcast* s : strategies) s->ReSet();
    };
    rebuild();
    Scan();

    for (int frame = 0; frame < 1000; ++frame) {
        // A waiting bubble and, often in the same frame, a recoloured launcher bubble.
        for (StrategyForcast* s : strategies) {
            if (rng() % 3 == 0) s->AsyncGetRandomID(false, requests.Next());
            if (rng() % 4 == 0) s->AsyncGetRandomID(true, requests.Next());
        }
        auto& list = *board->getBubbleList();
        if (!list.empty() && rng() % 2 == 0) {
            Bubble* b = list[rng() % list.size()];
            if (rng() % 3 == 0) {
                Remove(b);
            } else {
                b->killNum = static_cast<int>(rng() % 2);
            }
        }
        if (frame % 150 == 149) rebuild();
        if (frame % 40 == 0 && !scanner->IsStart()) {
            scanner->RunOnce(kLauncher,
                             [this](const std::vector<Bubble*>& found) { board->AllVisualBubble = found; });
        }
        if (frame == 500) {  // a scan of an empty board leaves no landing cells
            Build({});
            Scan();
            Build(FullRows(6));
            board->AllVisualBubble = *board->getBubbleList();
        }
        engine.Step();
        for (StrategyForcast* s : strategies) EXPECT_LE(s->historyLst().size(), 3u);
    }
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!requests.AllAnswered() && std::chrono::steady_clock::now() < deadline) {
        engine.Step();
        std::this_thread::sleep_for(1ms);
    }
    engine.StepFrames(3);
    ASSERT_GT(requests.answers.size(), 500u);
    for (size_t i = 0; i < requests.answers.size(); ++i) {
        EXPECT_EQ(requests.answers[i], 1) << "request " << i;
        const int v = requests.values[i];
        EXPECT_TRUE(v == -1 || (v >= 1 && v <= 6)) << "request " << i << ": " << v;
    }
    EXPECT_FALSE(requests.offMain);
    EXPECT_TRUE(log.Contains("colour forecast failed"));
    EXPECT_GT(std::ranges::count(requests.values, -1), 0) << "failed forecasts answer -1";
    for (StrategyForcast* s : strategies) EXPECT_LE(s->historyLst().size(), 3u);
}

TEST(ForecastShutdownTest, ShutdownWithForecastsRunningJoinsTheirWorkers) {
    Requests requests;
    {
        auto level = std::make_unique<LevelFixture>();
        level->Build(LevelFixture::FullRows(12));
        level->Scan();
        auto d = std::make_unique<StrategyD>(level->Context());
        StrategyE e{level->Context()};
        d->ReSet();
        e.ReSet();
        for (int i = 0; i < 12; ++i) {
            d->AsyncGetRandomID(true, requests.Next());
            e.AsyncGetRandomID(true, requests.Next());
        }
        d.reset();      // waits for its forecasts
        level.reset();  // the engine goes: its manager joins the workers still running
    }
    for (const int n : requests.answers) EXPECT_LE(n, 1);
}

}  // namespace
