/*
 * Checks how a daily challenge stage becomes a list of level numbers and a time. The stage is a
 * position counted from one, not an Id, and the time comes back through a reference argument.
 */
#include "data/tables/DailyChallengeConfig.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/data/FixtureResources.h"

namespace {

class DailyChallengeStages : public ::testing::Test {
  protected:
    DailyChallengeStages() {
        // Ids out of order: stages are rows by position.
        resources_.Write("Data/DailyChallengeConfig", R"({"datas": [
            {"Id": 9, "Levels": "12;;x;40", "Time": 7.5},
            {"Id": 1, "Levels": " 3 ; +4;-5;1e2;2.0;99999999999;+-6;;", "Time": 6},
            {"Id": 2, "Levels": "", "Time": 4}
        ]})");
        DailyChallengeConfig::Init();
    }

    FixtureResources resources_;
};

TEST_F(DailyChallengeStages, AStageIsTheRowAtItsPositionWithTheReadablePiecesInOrder) {
    float time = 0;
    EXPECT_EQ(DailyChallengeConfig::GetLevelsById(1, time), (std::vector<int>{12, 40}));
    EXPECT_FLOAT_EQ(time, 7.5f);
    // " 3 ", "+4" and "-5" are read as integers. "1e2", "2.0", "+-6" and the empty pieces are
    // skipped, as is 99999999999, which does not fit an int.
    EXPECT_EQ(DailyChallengeConfig::GetLevelsById(2, time), (std::vector<int>{3, 4, -5}));
    EXPECT_FLOAT_EQ(time, 6.0f);
}

TEST_F(DailyChallengeStages, AStageWithoutNumbersGivesAnEmptyListAndItsTime) {
    float time = 0;
    const auto levels = DailyChallengeConfig::GetLevelsById(3, time);
    // An existing stage without levels gives an empty list, which callers can tell from the
    // missing value of a stage outside the rows.
    ASSERT_TRUE(levels.has_value());
    EXPECT_TRUE(levels->empty());
    EXPECT_FLOAT_EQ(time, 4.0f);
}

TEST_F(DailyChallengeStages, AStageOutsideTheRowsGivesNoneAndKeepsTheTime) {
    for (const int stage : {0, -1, 4}) {
        SCOPED_TRACE(stage);
        float time = 2.5f;
        EXPECT_FALSE(DailyChallengeConfig::GetLevelsById(stage, time).has_value());
        EXPECT_FLOAT_EQ(time, 2.5f);
    }
}

TEST(DailyChallengeConfig, ADayHasFiveStages) {
    EXPECT_EQ(DailyChallengeConfig::GetMaxLevel(), 5);
}

}  // namespace
