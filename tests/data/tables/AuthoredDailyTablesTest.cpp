// The shipped daily-task and daily-challenge tables against what the tasks and the challenge rely on.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "tests/data/ShippedTables.h"

namespace {

// Tasks of difficulty 1 to 5 fill the wave slots; a chest row has to lie outside this range.
constexpr int kWaveDifficulties = 5;
// Compared with a row's tasktype, not with its Id.
constexpr int kChestRow = 2;
constexpr int kGold = 1005;

// The constructor runs before each test body, so the static tables are filled by the time a test
// reads them.
class AuthoredDailyTables : public ::testing::Test {
  protected:
    AuthoredDailyTables() { LoadShippedTables(); }

    // A reward column as its readers parse it; every entry an item of the game in a positive amount.
    static std::vector<RewardEntry> ExpectValidReward(const std::string& text, const std::string& where) {
        // The capture has to exist before the parse, because a line logged for a malformed entry
        // is what fails the check on the log.
        platform::LogCapture log;
        const std::vector<RewardEntry> entries = ReadRewardEntries(text, where);
        EXPECT_TRUE(log.Lines().empty()) << where;
        EXPECT_FALSE(entries.empty()) << where;
        for (const RewardEntry& entry : entries) {
            EXPECT_NE(PropsConfig::Get(entry.id), nullptr) << where << " item " << entry.id;
            EXPECT_GT(entry.num, 0) << where << " item " << entry.id;
        }
        return entries;
    }
};

// A target of -1 accepts any bubble, and 1 to 41 names a single one; 0 and 42 are both rejected.
bool CountsAnyOrABubble(int target) {
    return target == -1 || (target >= 1 && target <= 41);
}

// The item ids have a gap: 1005 to 1007 are not boosters that a task can count, so 1004 and 1008
// pass but 1005 fails.
bool CountsAnyOrABooster(int target) {
    return target == -1 || (target >= 1001 && target <= 1004) || target == 1008 || target == 1009;
}

TEST_F(AuthoredDailyTables, EveryWaveSlotHasTwoTasksToDrawFrom) {
    std::map<int, int> tasks;
    for (const TaskConfig& row : TaskConfig::Datas()) {
        if (row.tasktype != kChestRow) ++tasks[row.taskdifficulty];
    }
    // Two, so that the next wave's draw can leave out the task just done.
    for (int difficulty = 1; difficulty <= kWaveDifficulties; ++difficulty) {
        // A difficulty without a single row is still caught, since the map yields 0 for a key it
        // lacks.
        EXPECT_GE(tasks[difficulty], 2) << "difficulty " << difficulty;
    }
}

TEST_F(AuthoredDailyTables, TasksCountWhatTheirTextSaysAndPayCoinsFirst) {
    std::set<int> ids;
    for (const TaskConfig& row : TaskConfig::Datas()) {
        // Runs before chest rows are skipped, so an Id may not be shared between a task and a
        // chest either.
        EXPECT_TRUE(ids.insert(row.Id).second) << "Id " << row.Id << " twice";
        if (row.tasktype == kChestRow) continue;
        const std::string where = "TaskConfig row " + std::to_string(row.Id);
        SCOPED_TRACE(where);
        EXPECT_GE(row.taskkind, 1);
        EXPECT_LE(row.taskkind, 6);
        // Only kinds 1 and 6 have their target checked; for kinds 2 to 5 the column may hold any
        // value.
        if (row.taskkind == 1) {
            EXPECT_TRUE(CountsAnyOrABubble(row.taskTarget));
        }
        if (row.taskkind == 6) {
            EXPECT_TRUE(CountsAnyOrABooster(row.taskTarget));
        }
        EXPECT_GT(row.taskTargetNum, 0);
        EXPECT_TRUE(HasTextInEveryLanguage(row.taskwrite));
        // The description is given the target amount.
        EXPECT_NE(StrConfig::Get(row.taskwrite)->ENGLISH.find("{0}"), std::string::npos);
        EXPECT_FALSE(row.taskicon.empty());
        // The strip pays a task's first reward entry only when it is coins.
        const std::vector<RewardEntry> reward = ExpectValidReward(row.reward, where);
        // An empty reward has already failed inside the helper, but that does not stop the test,
        // and front() on an empty vector is undefined.
        if (!reward.empty()) {
            EXPECT_EQ(reward.front().id, kGold);
        }
    }
}

TEST_F(AuthoredDailyTables, TheTaskChestHasRowsNoWaveDraws) {
    int chests = 0;
    for (const TaskConfig& row : TaskConfig::Datas()) {
        if (row.tasktype != kChestRow) continue;
        ++chests;
        const std::string where = "TaskConfig chest row " + std::to_string(row.Id);
        // Waves use difficulties 1 to 5, so 0 or 6 keeps a chest row out of them, while 3 would
        // fail.
        EXPECT_TRUE(row.taskdifficulty < 1 || row.taskdifficulty > kWaveDifficulties) << where;
        ExpectValidReward(row.reward, where);
    }
    EXPECT_GT(chests, 0);
}

TEST_F(AuthoredDailyTables, TheFiveStagesComeFirstEachWithLevelsAndADescentInterval) {
    // Stops the test when there are too few rows, because the loop indexes the table up to the
    // highest stage.
    ASSERT_GE(DailyChallengeConfig::Datas().size(),
              static_cast<std::size_t>(DailyChallengeConfig::GetMaxLevel()));
    for (int stage = 1; stage <= DailyChallengeConfig::GetMaxLevel(); ++stage) {
        SCOPED_TRACE(stage);
        // Stage n has to sit at index n - 1: stage 1 is row 0 and stage 5 is row 4. Sorting the
        // rows differently breaks this even if the Ids stay right.
        EXPECT_EQ(DailyChallengeConfig::Datas()[stage - 1].Id, stage);
        float time = 0;
        const auto levels = DailyChallengeConfig::GetLevelsById(stage, time);
        // The checks below dereference the optional, so a stage without levels has to end the test
        // here.
        ASSERT_TRUE(levels.has_value());
        EXPECT_FALSE(levels->empty());
        for (const int level : *levels) EXPECT_GT(level, 0);
        EXPECT_GT(time, 0.0f);
    }
}

TEST_F(AuthoredDailyTables, EachStageRewardClassHasValidRewards) {
    std::map<int, int> classes;
    for (const DailyChallengeRewardConfig& row : DailyChallengeRewardConfig::Datas()) {
        ++classes[row.type];
        ExpectValidReward(row.reward, "DailyChallengeRewardConfig row " + std::to_string(row.Id));
    }
    // Rows are counted by type, so a class with no row reads 0 and fails; several rows per class
    // are fine.
    for (const int rewardClass : {1, 2, 3}) EXPECT_GT(classes[rewardClass], 0) << rewardClass;
}

}  // namespace
