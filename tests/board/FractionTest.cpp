/*
 * Checks the points for a number of removed bubbles against a table, one way of removal at a time,
 * and then the limits of the int result.
 */
#include <gtest/gtest.h>

#include <limits>

#include "board/Fraction.h"

namespace {

struct Case {
    KillWay way;
    int n;
    int score;
};

TEST(FractionTest, ScoresByWayOfRemoval) {
    // Zero bubbles earn nothing by ordinary or drop but 40 by prop, and a value that is no KillWay
    // earns 0.
    const Case cases[] = {
        {KillWay::ordinary, 3, 60}, {KillWay::ordinary, 1, 10},      {KillWay::ordinary, 0, 0},
        {KillWay::ordinary, -1, 0}, {KillWay::drop, 5, 500},         {KillWay::drop, 0, 0},
        {KillWay::prop, 0, 40},     {KillWay::prop, 3, 160},         {KillWay::steps, 4, 700},
        {KillWay::steps, 1, 100},   {static_cast<KillWay>(4), 3, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Fraction::GetFraction(c.way, c.n), c.score)
            << "way " << static_cast<int>(c.way) << ", n " << c.n;
    }
}

TEST(FractionTest, HugeCountsSaturateInsteadOfOverflowing) {
    // A result too large for an int is held at the nearest limit with its sign kept.
    EXPECT_EQ(Fraction::GetFraction(KillWay::steps, 100000), std::numeric_limits<int>::max());
    EXPECT_EQ(Fraction::GetFraction(KillWay::drop, std::numeric_limits<int>::min()),
              std::numeric_limits<int>::min());
}

}  // namespace
