/*
 * Runs LevelOutcome::Judge over a table of flag combinations and compares both the verdict and the
 * goldFinish number, naming the three flags of a failing row.
 */
#include "play/LevelOutcome.h"

#include <gtest/gtest.h>

TEST(LevelOutcomeTest, JudgeWinsLosesOrPlaysOnAndAGoldLevelIsNeverLost) {
    using V = LevelOutcome::Verdict;
    struct Case {
        bool blocked, hasChance, gold;
        V verdict;
        int goldFinish;
    };
    // Unblocked wins even with no chance left. Only blocked without a chance splits on gold: Lost
    // with 0, or Won with 2.
    const Case cases[] = {
        {false, true, false, V::Won, 0},   {false, false, false, V::Won, 0},
        {false, false, true, V::Won, 1},   {true, true, false, V::Playing, 0},
        {true, true, true, V::Playing, 0}, {true, false, false, V::Lost, 0},
        {true, false, true, V::Won, 2},
    };
    for (const Case& c : cases) {
        const LevelOutcome::Check check = LevelOutcome::Judge(c.blocked, c.hasChance, c.gold);
        EXPECT_EQ(check.verdict, c.verdict) << c.blocked << c.hasChance << c.gold;
        EXPECT_EQ(check.goldFinish, c.goldFinish) << c.blocked << c.hasChance << c.gold;
    }
}
