/*
 * Checks what ShowVisualBubble does before a new colour is forecast. With letter D it empties the
 * board's reachable list, scans over several frames, stores the result and then runs the
 * continuation; with letter B the continuation runs inside the call. The letter comes from the
 * shared configuration, so each test sets it first and TearDown restores the defaults. A separate
 * test checks which strategies the factory makes once they are registered.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "PlayFixture.h"
#include "data/player/DataManager.h"
#include "play/StrategyFactory.h"
#include "play/forecast/RegisterForecastStrategies.h"
#include "play/forecast/StrategyD.h"
#include "play/forecast/StrategyE.h"
#include "play/scan/DetectorMachine.h"

namespace {

struct ReachableScanTest : ::testing::Test, PlayFixture {
    DetectorMachine* scanner = nullptr;

    // Tests call this after SetUp has filled the launcher, so the letter affects only what
    // follows.
    void UseLetter(std::string letter) {
        CommConfigBean config;
        config.generatetype = std::move(letter);
        DataManager::SetCommConfig(config);
    }
    void SetUp() override {
        scanner = platform::SceneObject::Create("Detector")->AddComponent<DetectorMachine>();
        StartAndFill();
    }
    void TearDown() override {
        const CommConfigBean defaults;
        DataManager::SetCommConfig(defaults);
    }
};

TEST_F(ReachableScanTest, BeforeAForecastTheBoardGetsWhatAShotCanReachOncePerCell) {
    UseLetter("D");
    IBubbleBoard* board = ctr->_bubbleBoard.Get();
    // A stale null entry makes the emptying visible; a list that was empty from the start would
    // prove nothing.
    board->AllVisualBubble = {nullptr};
    int continued = 0;
    ctr->ShowVisualBubble([&continued] { ++continued; });
    EXPECT_TRUE(board->AllVisualBubble.empty()) << "emptied when the scan starts";
    EXPECT_EQ(continued, 0);
    engine.StepFrames(15);
    EXPECT_EQ(continued, 1);
    ASSERT_FALSE(board->AllVisualBubble.empty());
    std::set<std::pair<int, int>> cells;
    // The insert reports false for a cell already in the set, so two entries at the same column
    // and row fail here.
    for (const Bubble* b : board->AllVisualBubble)
        EXPECT_TRUE(cells.insert({b->_positionX, b->_positionY}).second);
}

TEST_F(ReachableScanTest, OtherLettersGoOnAtOnceWithoutAScan) {
    UseLetter("B");
    int continued = 0;
    ctr->ShowVisualBubble([&continued] { ++continued; });
    EXPECT_EQ(continued, 1);
    // Rules out a scan that was started alongside the immediate continuation.
    EXPECT_FALSE(scanner->IsStart());
}

TEST(ForecastRegistrationTest, TheFactoryMakesTheForecastStrategiesOnceRegistered) {
    StrategyFactory factory{StrategyContext{}};
    RegisterForecastStrategies(factory);
    // The cast gives null for a strategy of another type, so this checks the concrete class behind
    // the letter.
    EXPECT_NE(dynamic_cast<StrategyD*>(&factory.GetStrategy("D")), nullptr);
    EXPECT_NE(dynamic_cast<StrategyE*>(&factory.GetStrategy("E")), nullptr);
}

}  // namespace
