#include "play/StrategyB.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "StrategyFixture.h"
#include "play/StrategyFactory.h"

namespace {

class StrategyBTest : public ::testing::Test, public StrategyFixture {
  protected:
    StrategyB b{context};

    void Level(std::vector<CellRecord> records, std::vector<int> presets = {}) {
        Build(std::move(records), std::move(presets));
        b.ReSet();
    }
    std::map<int, int> Draws(int count) {
        std::map<int, int> seen;
        for (int i = 0; i < count; ++i) ++seen[b.GetRandomID()];
        return seen;
    }
};

TEST_F(StrategyBTest, TheRoulettePassesOverColoursOfFewerThanThreeBubbles) {
    // In window order colour 2: 5, colour 4: 2, colour 6: 3 (R = 10): 2 draws from 1-10 and wins 1-5;
    // 4 is passed over; 6 then draws from 1-3 and always wins.
    Level(Row(0, {2, 2, 2, 2, 2, 4, 4, 6, 6, 6}));
    std::map<int, int> seen = Draws(4000);
    EXPECT_EQ(seen.count(4), 0u);
    EXPECT_NEAR(seen[2], 2000, 150);
    EXPECT_NEAR(seen[6], 2000, 150);
}

TEST_F(StrategyBTest, ColoursDrawInProportionToTheirCounts) {
    Level(Row(0, {1, 1, 1, 3, 3, 3, 3, 3, 3}));
    std::map<int, int> seen = Draws(3000);
    EXPECT_NEAR(seen[1], 1000, 120);
    EXPECT_NEAR(seen[3], 2000, 120);
}

TEST_F(StrategyBTest, WhenNoColourQualifiesTheFirstColourMetAnswers) {
    Level(Row(0, {5, 3, 3, 1}));
    EXPECT_EQ(Draws(50), (std::map<int, int>{{5, 50}}));
}

TEST_F(StrategyBTest, CoveredAndTwoColourBubblesAreNotCounted) {
    // Chained 1, iced 2, two-colour 3/4: no countable bubble, no colour; the factory gives 1.
    Level(Row(0, {107, 211, 304}));
    EXPECT_EQ(b.GetRandomID(), -1);
    StrategyFactory factory(context);
    factory.Reset("B");
    EXPECT_EQ(factory.GetRandomID("B"), 1);

    // A plain bubble among them is the only one counted, though it is fewer than 3.
    Level(Join({Row(0, {107, 211, 304}), {{3, 0, 6, 0}}}));
    EXPECT_EQ(b.GetRandomID(), 6);
}

TEST_F(StrategyBTest, PresetColoursComeFirstInFileOrderAndTheWholeBoardIsTheColliderList) {
    Level(Row(0, {2, 2, 2, 17}), {6, 1, 3});
    EXPECT_EQ(b.GetRandomID(), 6);
    EXPECT_EQ(b.GetRandomID(), 1);
    EXPECT_EQ(b.GetRandomID(), 3);
    EXPECT_EQ(b.GetRandomID(), 2);
    EXPECT_EQ(b.GetViewableAreaColliderBubbles(), *board->getBubbleList());

    board = nullptr;
    b.ReSet();
    EXPECT_EQ(b.GetRandomID(), -1);
    EXPECT_EQ(b.GetViewableAreaColliderBubbles(), std::nullopt);
}

}  // namespace
