/*
 * Checks when and where two forecast strategies deliver their results. A normal colour request is
 * answered later, while frames are stepped, whereas a preset colour, a lacking board and a fish
 * direction are answered inside the call. Callbacks append to an Answers object, and StepUntil
 * drives the engine until enough of them have come.
 */
#include <gtest/gtest.h>

#include <thread>

#include "LevelFixture.h"
#include "framework/core/MultiThreadManager.h"
#include "play/forecast/StrategyD.h"
#include "play/forecast/StrategyE.h"

namespace {

// Answers as they reach their callbacks: the value and whether it came on the main thread.
struct Answers {
    std::vector<int> values;
    bool offMainThread = false;

    IStrategy::ColorCallback Callback() {
        // The callback keeps a pointer to this object, so the object must stay in place until the
        // last answer. The reference thread is the one that calls Callback().
        return [this, main = std::this_thread::get_id()](int id) {
            values.push_back(id);
            offMainThread = offMainThread || std::this_thread::get_id() != main;
        };
    }
};

struct ForecastStrategyTest : ::testing::Test, LevelFixture {
    void SetUp() override {
        Build(FullRows(5));
        Scan();
    }
    void StepUntil(const Answers& answers, size_t count) {
        // Sleeping gives background work real time between frames. After 500 rounds the loop gives
        // up silently, so callers check the count themselves.
        for (int i = 0; i < 500 && answers.values.size() < count; ++i) {
            engine.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

TEST_F(ForecastStrategyTest, DAndEAnswerOnTheMainThroughTheFramesWait) {
    StrategyD d{Context()};
    StrategyE e{Context()};
    for (StrategyForcast* s : {static_cast<StrategyForcast*>(&d), static_cast<StrategyForcast*>(&e)}) {
        s->ReSet();
        Answers answers;
        s->AsyncGetRandomID(false, answers.Callback());
        s->AsyncGetRandomID(true, answers.Callback());
        EXPECT_TRUE(answers.values.empty()) << "never inside the request";
        StepUntil(answers, 2);
        // Extra frames after both answers would expose a request that is answered twice.
        engine.StepFrames(3);
        ASSERT_EQ(answers.values.size(), 2u) << "each request answered once";
        for (const int id : answers.values) {
            EXPECT_GE(id, 1);
            EXPECT_LE(id, 6);
        }
        EXPECT_FALSE(answers.offMainThread);
        EXPECT_EQ(s->historyLst().size(), 2u);
        EXPECT_EQ(s->resoultId(), s->historyLst().back());
        EXPECT_EQ(MultiThreadManager::Instance().RunningCount(), 0u);
    }
}

TEST_F(ForecastStrategyTest, PresetColoursAreHandedOutAtOnceUnlessForced) {
    StrategyD d{Context()};
    d.ReSet();
    board->getMapData()->BubbleTileInfos = {4, 5};
    Answers answers;
    d.AsyncGetRandomID(false, answers.Callback());
    EXPECT_EQ(answers.values, (std::vector<int>{4}));
    EXPECT_EQ(d.resoultId(), 4);
    // The forced request must leave the 5 in the list, so its own answer has to come later.
    d.AsyncGetRandomID(true, answers.Callback());
    EXPECT_EQ(board->getMapData()->BubbleTileInfos, (std::vector<int>{5})) << "left for later";
    // The count of 2 includes the preset 4, so this waits for one more answer.
    StepUntil(answers, 2);
    ASSERT_EQ(answers.values.size(), 2u);
    EXPECT_EQ(d.historyLst().size(), 1u) << "preset colours stay out of the history";
}

TEST_F(ForecastStrategyTest, WithoutABoardTheAnswerIsMinusOneAtOnce) {
    StrategyContext none;
    none.CurrentBoard = [] { return nullptr; };
    StrategyE e{none};
    e.ReSet();
    Answers answers;
    e.AsyncGetRandomID(false, answers.Callback());
    EXPECT_EQ(answers.values, (std::vector<int>{-1}));

    int direction = 0;
    e.GetAirDumFishDirection(nullptr, [&direction](int d) { direction = d; });
    EXPECT_EQ(direction, 2);
}

TEST_F(ForecastStrategyTest, ThePufferFishDirectionIsAnsweredAtOnceFromTheLiveBoard) {
    // Row 0 full, a fish under column 5 and a bubble hanging from the left half of row 0.
    std::vector<CellRecord> records;
    // Columns 0 to 10 fill the row.
    for (int x = 0; x < 11; ++x) records.push_back({x, 0, 1, 0});
    records.push_back({5, -1, 37, 0});
    records.push_back({1, -1, 4, 0});
    Build(records);
    StrategyD d{Context()};
    int direction = 0;
    // The callback writes to a local and no frame is stepped, so the next check passes only if the
    // answer comes within this call.
    d.GetAirDumFishDirection(board->GetBubbleAtGrid(5, -1), [&direction](int got) { direction = got; });
    EXPECT_EQ(direction, 1);
}

}  // namespace
