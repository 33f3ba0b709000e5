#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "StrategyFixture.h"
#include "board/bubble/Bubble.h"
#include "play/StrategyA.h"
#include "play/StrategyC.h"

namespace {

class StrategyACTest : public ::testing::Test, public StrategyFixture {
  protected:
    StrategyA a{context};
    StrategyC c{context};

    // The board built, then both strategies start the level on it.
    void Level(std::vector<CellRecord> records, std::vector<int> presets = {}) {
        Build(std::move(records), std::move(presets));
        a.ReSet();
        c.ReSet();
    }
    std::vector<int> Picks(IStrategy& strategy, int count) {
        std::vector<int> picks;
        for (int i = 0; i < count; ++i) picks.push_back(strategy.GetRandomID());
        return picks;
    }
};

TEST_F(StrategyACTest, AKeepsAPresetColourOfItsWindowAndReplacesAnyOtherByABandPick) {
    Level(Row(0, {4, 4, 2, 2}), {2, 1});
    EXPECT_EQ(a.GetRandomID(), 2) << "on the board: kept";
    const int replaced = a.GetRandomID();
    EXPECT_TRUE(replaced == 4 || replaced == 2) << replaced;
    EXPECT_TRUE(Presets().empty()) << "the missing colour 1 was consumed all the same";

    // A colour only in the tenth row from the bottom is outside A's window of 9 rows.
    std::vector<std::vector<CellRecord>> rows = {Row(0, std::vector<int>(11, 6))};
    for (int y = -1; y >= -9; --y) rows.push_back(Row(y, std::vector<int>(RowWidth(y), 3)));
    Level(Join(rows), {6});
    EXPECT_EQ(a.GetRandomID(), 3);
}

TEST_F(StrategyACTest, ABandPickDrawsEachColourByItsShareOfTheWindow) {
    // 6 of colour 1, 3 of colour 5 and a two-colour 1/5 bubble: shares 7/11 and 4/11.
    Level(Join({Row(0, {1, 1, 1, 1, 1, 1, 5, 5, 5}), {{9, 0, 105, 0}}}));
    std::map<int, int> seen;
    for (int i = 0; i < 2200; ++i) {
        a.ContinuousBalls.clear();  // keep the run rule out of the count
        ++seen[a.GetRandomID()];
    }
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[1], 1400, 120);
    EXPECT_NEAR(seen[5], 800, 120);
}

TEST_F(StrategyACTest, AfterAShotThatRemovedNothingAHandsOutTheMostFrequentColliderColour) {
    Level(Row(0, {2, 2, 2, 5, 5, 5, 5, 5, 5, 5, 5}), {2});
    GlobalData::InvalidShot = 1;  // NoClearBallNum defaults to 1
    EXPECT_EQ(a.GetRandomID(), 5);
    EXPECT_EQ(GlobalData::InvalidShot, 0);
    EXPECT_EQ(Presets(), std::vector<int>{2}) << "the preset stays queued";
    EXPECT_EQ(a.GetRandomID(), 2);

    CommConfigBean config;
    config.NoClearBallNum = 2;
    DataManager::SetCommConfig(config);
    Level(Row(0, {2, 2, 2, 5, 5, 5, 5, 5, 5, 5, 5}), {2});
    GlobalData::InvalidShot = 1;
    EXPECT_EQ(a.GetRandomID(), 2) << "below the configured count: the preset";
    EXPECT_EQ(GlobalData::InvalidShot, 1);
}

TEST_F(StrategyACTest, TheRunListHoldsBackAColourAfterTwoInARow) {
    // 3, 3 from a fresh level: 3 is the run colour, so a third preset 3 is not counted.
    Level(Row(0, {3, 3, 5, 5}), {3, 3, 3});
    EXPECT_EQ(Picks(a, 3), (std::vector<int>{3, 3, 5}));
    EXPECT_TRUE(a.ContinuousBalls.empty()) << "5 ended the run and does not count yet";

    // 3, 5, 5: the first 5 empties the list, the second starts it, so a third 5 is still allowed.
    Level(Row(0, {3, 3, 5, 5}), {3, 5, 5, 5});
    EXPECT_EQ(Picks(a, 3), (std::vector<int>{3, 5, 5}));
    EXPECT_EQ(a.ContinuousBalls, std::vector<int>{5});
    EXPECT_EQ(a.GetRandomID(), 5);

    // The same for C, whose presets are never tested: the run only changes its collider colour.
    Level(Row(0, {3, 3, 3, 5, 5}), {3, 3});
    EXPECT_EQ(Picks(c, 3), (std::vector<int>{3, 3, 5})) << "3 is the run colour: 5 is the most frequent";
}

TEST_F(StrategyACTest, WithOnlyTheRunColourLeftBothFallBackToABubbleOfIt) {
    CommConfigBean config;
    config.ContinuousBallNum = 1;  // the first colour is the run colour at once
    DataManager::SetCommConfig(config);
    Level(Row(0, {4, 4, 4}), {4, 2});
    EXPECT_EQ(Picks(a, 2), (std::vector<int>{4, 2})) << "nothing counted: the queued preset";
    Level(Row(0, {4, 4, 4}), {4});
    EXPECT_EQ(Picks(a, 3), (std::vector<int>{4, 4, 4})) << "then the id of a random window bubble";
    EXPECT_EQ(a.ContinuousBalls, (std::vector<int>{4, 4, 4}));

    Level(Row(0, {4, 4, 4}), {4});
    EXPECT_EQ(Picks(c, 3), (std::vector<int>{4, 4, 4})) << "C: the id of a random collider bubble";

    // Blockers under every 4: no collider at all, so C has no colour, which the factory turns into 1.
    Level(Join({Row(0, {4, 4, 4}), Row(-1, {17, 17, 17})}), {4});
    EXPECT_EQ(Picks(c, 2), (std::vector<int>{4, -1}));
    EXPECT_EQ(c.GetViewableAreaColliderBubbles(), IStrategy::BubbleList{});
}

TEST_F(StrategyACTest, CHandsOutThePresetColoursInFileOrderWhateverTheBoardHolds) {
    Level(Row(0, {1, 1, 1, 1, 6}), {6, 2, 6, 3, 3});
    EXPECT_EQ(Picks(c, 6), (std::vector<int>{6, 2, 6, 3, 3, 1}));
}

TEST_F(StrategyACTest, WithoutABoardOrBubblesThereIsNoColour) {
    BubbleBoard* real = board;
    board = nullptr;
    a.ReSet();
    c.ReSet();
    EXPECT_EQ(a.GetRandomID(), -1);
    EXPECT_EQ(c.GetRandomID(), 1);
    EXPECT_EQ(a.GetViewableAreaColliderBubbles(), IStrategy::BubbleList{});
    EXPECT_EQ(c.GetViewableAreaColliderBubbles(), std::nullopt);

    board = real;
    Level({}, {3});
    EXPECT_EQ(a.GetRandomID(), -1);
    EXPECT_EQ(c.GetRandomID(), -1);
    EXPECT_EQ(Presets(), std::vector<int>{3}) << "nothing taken";
    EXPECT_TRUE(a.ContinuousBalls.empty());
    EXPECT_TRUE(c.ContinuousBalls.empty());

    // Blockers only: no ordinary bubble to collide with.
    Level(Row(0, {17, 17}));
    EXPECT_EQ(a.GetViewableAreaColliderBubbles(), IStrategy::BubbleList{});
    EXPECT_EQ(c.GetViewableAreaColliderBubbles(), std::nullopt);
    EXPECT_EQ(c.GetRandomID(), -1);
    a.ContinuousBalls.clear();
    EXPECT_EQ(a.GetRandomID(), -1) << "no window bubble of an id from 0 to 6";
}

// The cells of `bubbles` in order.
std::vector<GridCell> Cells(const std::optional<IStrategy::BubbleList>& bubbles) {
    std::vector<GridCell> cells;
    for (const Bubble* b : bubbles.value_or(IStrategy::BubbleList{})) cells.push_back(b->Cell());
    return cells;
}

TEST_F(StrategyACTest, CollidersAreTheColumnEndsFromEachSideThenTheRowRunEndsThatAShotCanReach) {
    // A full row; below it, on the shifted row, columns 0-2 and 6-7.
    Level(Join({Row(0, std::vector<int>(11, 1)), Row(-1, {2, 2, 2}), {{6, -1, 3, 0}, {7, -1, 3, 0}}}));
    const std::vector<GridCell> passes = {{0, -1}, {10, 0}, {1, -1}, {9, 0}, {2, -1}, {7, -1}, {3, 0},
                                          {6, -1}, {4, 0},  {6, 0},  {5, 0}, {8, 0},  {0, 0}};
    std::vector<GridCell> reachable;
    for (const GridCell cell : passes) {
        if (board->GetBubbleAtGrid(cell.x, cell.y)->IsCheckBox(*board)) reachable.push_back(cell);
    }
    ASSERT_GE(reachable.size(), 5u) << "the lower row is open to the launcher";
    EXPECT_EQ(Cells(a.GetViewableAreaColliderBubbles()), reachable);
    EXPECT_EQ(Cells(c.GetViewableAreaColliderBubbles()), reachable);

    // A single full row: the column pass alone takes all 11, outside in.
    Level(Row(0, std::vector<int>(11, 1)));
    const std::vector<GridCell> row = {{0, 0}, {10, 0}, {1, 0}, {9, 0}, {2, 0}, {8, 0},
                                       {3, 0}, {7, 0},  {4, 0}, {6, 0}, {5, 0}};
    EXPECT_EQ(Cells(a.GetViewableAreaColliderBubbles()), row);
    EXPECT_EQ(Cells(c.GetViewableAreaColliderBubbles()), row);
}

TEST_F(StrategyACTest, TheColliderColourIsTheGreatestShareOfTheReachableBubbles) {
    // Colour 2 is the most frequent on the board, but only in the hidden upper row.
    Level(Join({Row(0, std::vector<int>(11, 2)), Row(-1, {4, 4, 4, 4, 4, 4, 6, 6, 6, 6})}));
    EXPECT_EQ(c.GetRandomID(), 4);
    GlobalData::InvalidShot = 1;
    EXPECT_EQ(a.GetRandomID(), 4);
}

}  // namespace
