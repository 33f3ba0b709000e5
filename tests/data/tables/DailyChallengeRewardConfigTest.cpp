/*
 * Checks drawing a random reward for a daily challenge stage. The stage number selects a reward
 * class, one row of that class is drawn, and its reward column, itself JSON held in a string, is
 * parsed into items. A class without rows, a missing text and a malformed text all end in an empty
 * list.
 */
#include "data/tables/DailyChallengeRewardConfig.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/core/Log.h"
#include "tests/data/FixtureResources.h"

namespace {

class DailyChallengeRewards : public ::testing::Test {
  protected:
    DailyChallengeRewards() {
        resources_.Write("Data/DailyChallengeRewardConfig", R"({"datas": [
            {"Id": 1, "type": 1, "reward": "[{\"id\": 1005, \"num\": 100}]"},
            {"Id": 2, "type": 1, "reward": "[{\"id\": 1008, \"num\": 2}, {\"id\": 1005, \"num\": 50}]"},
            {"Id": 3, "type": 0, "reward": "[{\"id\": 1007, \"num\": 1}]"},
            {"Id": 4, "type": 3},
            {"Id": 5, "type": 2, "reward": "[{\"id\": 1001, \"num\": \"many\"}]"}
        ]})");
        DailyChallengeRewardConfig::Init();
    }

    FixtureResources resources_;
    // The fixed seed makes the draws the same on every run.
    platform::Random random_{7};
};

TEST_F(DailyChallengeRewards, EachRowOfTheStagesClassCanBeDrawn) {
    std::set<int> firstItems;
    for (int i = 0; i < 50; ++i) {
        const std::vector<ChallengeRewardData> reward =
            DailyChallengeRewardConfig::GetRandomReward(2, random_);
        ASSERT_FALSE(reward.empty());
        // Stage 2 asks for class 1, held by rows 1 and 2. Their first items are 1005 and 1008, so
        // the first id tells which row was drawn.
        firstItems.insert(reward.front().id);
    }
    EXPECT_EQ(firstItems, (std::set<int>{1005, 1008}));
}

TEST_F(DailyChallengeRewards, TheDrawnRowsRewardIsReadInOrderAndLogged) {
    platform::LogCapture log;
    // Row 3 is the only one of class 0, which every stage but 2, 4 and 5 asks for.
    const std::vector<ChallengeRewardData> reward = DailyChallengeRewardConfig::GetRandomReward(3, random_);
    ASSERT_EQ(reward.size(), 1u);
    EXPECT_EQ(reward[0].id, 1007);
    EXPECT_EQ(reward[0].num, 1);
    EXPECT_TRUE(log.Contains(R"([{"id": 1007, "num": 1}])"));
}

TEST_F(DailyChallengeRewards, NoRowOfTheClassOrNoRewardTextGivesAnEmptyList) {
    FixtureResources other;
    other.Write("Data/DailyChallengeRewardConfig", R"({"datas": [{"Id": 4, "type": 3}]})");
    DailyChallengeRewardConfig::Init();
    // Stage 5 finds row 4 of class 3, which has no reward text. Stage 4 asks for class 2, which
    // has no row in this file.
    EXPECT_TRUE(DailyChallengeRewardConfig::GetRandomReward(5, random_).empty());
    EXPECT_TRUE(DailyChallengeRewardConfig::GetRandomReward(4, random_).empty());
}

TEST_F(DailyChallengeRewards, AMalformedRewardIsLoggedAndGivesAnEmptyList) {
    platform::LogCapture log;
    // Stage 4 draws row 5, the one row of class 2, whose num is a word instead of a number.
    EXPECT_TRUE(DailyChallengeRewardConfig::GetRandomReward(4, random_).empty());
    EXPECT_TRUE(log.Contains("DailyChallengeRewardConfig row 5"));
}

}  // namespace
