/*
 * Checks the mapping from a bubble id to its kind class, its colour and the name of the class. One
 * table holds ids at the edges of the ranges with the expected results, and the same row is put to
 * KindClassOf, BubbleColourOf and BubbleId::HasKind so that the three cannot drift apart. Ids in
 * the gaps between the ranges are tested separately and must select nothing.
 */
#include <gtest/gtest.h>

#include <optional>

#include "board/BubbleId.h"
#include "board/bubble/BubbleKindClass.h"

namespace {

using K = BubbleKindClass;

struct IdCase {
    int id;
    // Empty when the id selects no kind.
    std::optional<K> kind;
    // The id itself, except from 101 to 999, where it is the hundreds digit: 305 gives 3. It is
    // defined even without a kind, as 115 gives 1.
    int colour;
};

TEST(BubbleKindClassTest, EveryIdSelectsItsKindClassAndColour) {
    // In the three-digit cover ids the last two digits choose the class: 107 and 108 are both
    // chains, 414 is a spider, and 115 lies past the last class.
    const IdCase cases[] = {
        {-1, K::NullBubble, -1},
        {1, K::SimpleBubble, 1},
        {6, K::SimpleBubble, 6},
        {7, K::UniversalBubble, 7},
        {8, K::SimpleBubble, 8},
        {10, K::SimpleBubble, 10},
        {11, K::BlockerSniperBubble, 11},
        {16, K::BlockerSniperBubble, 16},
        {17, K::BlockerMetalBubble, 17},
        {18, K::BlockerDiamondBubble, 18},
        {19, K::BlockerBlackHoleBubble, 19},
        {20, K::BlockerGoldBubble, 20},
        {21, K::BlockerGoldBubble, 21},
        {22, K::BlockerBombBubble, 22},
        {31, K::BenificDeyBubble, 31},
        {36, K::BenificDeyBubble, 36},
        {37, K::BenifcAirDrumFishBubble, 37},
        {38, K::BenificChangeColorBubble, 38},
        {39, K::BenificFlashBubble, 39},
        {40, K::BenificMirrorBubble, 40},
        {41, K::BenificMachineBubble, 41},
        {100, std::nullopt, 100},
        {101, K::CoverTwoColorBubble, 1},
        {305, K::CoverTwoColorBubble, 3},
        {107, K::CoverChainBubble, 1},
        {108, K::CoverChainBubble, 1},
        {209, K::CoverSlimeBubble, 2},
        {310, K::CoverWaterBubble, 3},
        {411, K::CoverIceBubble, 4},
        {612, K::CoverPlaneBubble, 6},
        {513, K::CoverMysteryBubble, 5},
        {414, K::CoverSpiderBubble, 4},
        {115, std::nullopt, 1},
        {999, std::nullopt, 9},
        {1001, K::PropBombBubble, 1001},
        {1002, K::PropLightBubble, 1002},
        {1003, K::PropRainbowBubble, 1003},
        {1004, K::PropFireBubble, 1004},
        {1008, K::PropFrozenBubble, 1008},
        {1009, K::PropClockBubble, 1009},
    };
    for (const IdCase& c : cases) {
        EXPECT_EQ(KindClassOf(c.id), c.kind) << "id " << c.id;
        EXPECT_EQ(BubbleColourOf(c.id), c.colour) << "id " << c.id;
        EXPECT_EQ(BubbleId::HasKind(c.id), c.kind.has_value()) << "id " << c.id;
    }
}

TEST(BubbleKindClassTest, IdsOutsideTheTablesSelectNoKind) {
    for (int id : {-2, 0, 42, 99, 1000, 1005, 1006, 1007, 1010, 2001})
        EXPECT_EQ(KindClassOf(id), std::nullopt) << id;
    // Walks the whole gap between the bomb blocker at 22 and the first key bubble at 31.
    for (int id = 23; id <= 30; ++id) EXPECT_EQ(KindClassOf(id), std::nullopt) << id;
}

TEST(BubbleKindClassTest, EachClassHasItsOwnName) {
    EXPECT_EQ(KindClassName(K::NullBubble), "NullBubble");
    EXPECT_EQ(KindClassName(K::CoverSpiderBubble), "CoverSpiderBubble");
    EXPECT_EQ(KindClassName(K::PropClockBubble), "PropClockBubble");
}

}  // namespace
