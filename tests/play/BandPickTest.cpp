/*
 * Tests a tally that turns colour counts into percentage shares and a picker that maps a draw in
 * hundredths of a percent onto those shares as bands laid end to end. The picker gets fixed draws
 * first, then shares from a real tally, then a seeded random source. The remaining tests cover
 * which colour counts as most frequent and how board bubbles feed the tally.
 */
#include <gtest/gtest.h>

#include <map>

#include "../board/bubble/BubbleFixture.h"
#include "board/bubble/Bubble.h"
#include "play/ColourCount.h"
#include "play/EveryRandomAlgo.h"

namespace {

TEST(EveryRandomAlgoTest, EachDrawFallsIntoTheFirstBandThatReachesIt) {
    const EveryRandomAlgo pick({{3, 50}, {5, 30}, {1, 20}});
    // The bands end at 50, 80 and 100 %, and each end belongs to its own band: 5000 still gives 3
    // and 5001 gives 5.
    const std::map<int, int> expected = {{0, 3}, {5000, 3}, {5001, 5}, {8000, 5}, {8001, 1}, {9998, 1}};
    for (const auto& [hundredths, colour] : expected) EXPECT_EQ(pick.At(hundredths), colour) << hundredths;

    EXPECT_EQ(EveryRandomAlgo({{4, 100}}).At(9998), 4);
    EXPECT_EQ(EveryRandomAlgo({{4, 10}, {2, 10}}).At(9000), 4) << "beyond every band: the first prize";
    EXPECT_EQ(EveryRandomAlgo({}).At(0), -1);
}

TEST(EveryRandomAlgoTest, ThirdsOfACountKeepTheirBoundariesWithTheEarlierBand) {
    // Shares of 1 in 3 and 2 in 3 are not exact in binary; 33.33 and 66.66 still belong to the earlier band.
    ColourCount count;
    for (int id : {2, 6, 4}) count.Add(id);
    const EveryRandomAlgo pick(count.Shares());
    EXPECT_EQ(pick.At(3333), 2);
    EXPECT_EQ(pick.At(3334), 6);
    EXPECT_EQ(pick.At(6666), 6);
    EXPECT_EQ(pick.At(6667), 4);
}

TEST(EveryRandomAlgoTest, DrawsFollowTheShares) {
    const EveryRandomAlgo pick({{3, 50}, {5, 30}, {1, 20}});
    platform::Random random(3);
    std::map<int, int> seen;
    for (int i = 0; i < 10000; ++i) ++seen[pick.Next(random)];
    // At 50 % one standard deviation of 10000 draws is 50, at 30 % about 46 and at 20 % 40, so 250
    // leaves at least five of them.
    EXPECT_NEAR(seen[3], 5000, 250);
    EXPECT_NEAR(seen[5], 3000, 250);
    EXPECT_NEAR(seen[1], 2000, 250);
}

TEST(ColourCountTest, TheMostFrequentColourWinsOnlyByAWholePoint) {
    const auto mostFrequent = [](std::vector<ColourCount::Colour> colours) {
        ColourCount count{colours, 0};
        for (const auto& c : colours) count.total += c.count;
        return count.MostFrequent();
    };
    EXPECT_EQ(mostFrequent({{2, 402}, {5, 406}, {1, 192}}), 2)
        << "40.2 % and 40.6 % are equal: first counted";
    EXPECT_EQ(mostFrequent({{2, 400}, {5, 410}, {1, 190}}), 5) << "41 % beats 40 %";
    EXPECT_EQ(mostFrequent({{1, 1}, {3, 2}}), 3);
    EXPECT_EQ(mostFrequent({}), -1);
}

class ColourCountBubbleTest : public ::testing::Test, public BubbleFixture {};

TEST_F(ColourCountBubbleTest, TwoColourBubblesCountTwiceAndTheRunColourNever) {
    // Colour 2 with second colour 4, plain 3 and 4, a chained 3 (cover 7) and a metal blocker.
    std::vector<Bubble*> bubbles = {Make(204), Make(3), Make(4), Make(307), Make(17)};
    // 204 enters 2 and then 4 before the plain 3 is reached, which gives the order 2, 4, 3. The
    // counts 1 + 2 + 2 make the total of 5; the metal blocker adds nothing.
    const ColourCount all = CountColours(bubbles, -1);
    ASSERT_EQ(all.colours.size(), 3u);
    EXPECT_EQ(all.colours[0].id, 2);
    EXPECT_EQ(all.colours[1].id, 4);
    EXPECT_EQ(all.colours[1].count, 2) << "the second colour of 204 and the plain 4";
    EXPECT_EQ(all.colours[2].id, 3);
    EXPECT_EQ(all.colours[2].count, 2) << "the chained 3 counts by its colour, not its cover";
    EXPECT_EQ(all.total, 5);

    // Leaving out 4 takes its two entries off the total as well: one 2 and two 3s remain.
    const ColourCount withoutRun = CountColours(bubbles, 4);
    EXPECT_FALSE(withoutRun.Contains(4));
    EXPECT_EQ(withoutRun.total, 3);
}

}  // namespace
