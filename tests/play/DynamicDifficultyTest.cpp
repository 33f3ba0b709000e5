/*
 * Follows the difficulty adjustment from a finished level to the tiles of the next: a win is rated
 * by its stars and leftover shots, the rating is set against the designed difficulty to give a
 * trend, the trend shifts the next weight, and the resulting mode decides how tiles are
 * recoloured. The steps hand over through the manager's curDifficultyState and levelDynamicMode
 * and through static fields of GlobalData, so a test can set the input of its own step directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "board/GlobalData.h"
#include "board/LevelJsonInfo.h"
#include "board/MapData.h"
#include "data/player/DataManager.h"
#include "framework/core/Singleton.h"
#include "platform/loop/Engine.h"
#include "play/DynamicDifficultyManager.h"

namespace {

// The shipped rule table and grade tables; letter E; level state put back afterwards.
class DynamicDifficultyTest : public ::testing::Test {
  protected:
    // Built before SetUp and destroyed after TearDown, so both resets of the singletons happen
    // while it exists.
    platform::Engine engine;
    static DynamicDifficultyManager& Manager() { return DynamicDifficultyManager::Instance(); }

    void SetUp() override {
        ResetSingletons();
        CommConfigBean config;
        config.generatetype = "E";
        DataManager::SetCommConfig(config);
        GlobalData::CurrentLevel = 30;
        GlobalData::coefficientA = 0;
        GlobalData::coefficientB = 0;
    }
    void TearDown() override {
        const CommConfigBean defaults;
        DataManager::SetCommConfig(defaults);
        GlobalData::CurrentLevel = 0;
        GlobalData::preLevelProbability = -1;
        GlobalData::preLevelCfgProbability = -1;
        GlobalData::coefficientA = 0;
        GlobalData::coefficientB = 0;
        ResetSingletons();
    }
    // One row per colour, closed by an empty cell, so the rewrite also has to step over gaps.
    static LevelJsonInfo Tiles(const std::map<int, int>& counts) {
        LevelJsonInfo info;
        info.Tiles.emplace();
        for (const auto& [colour, count] : counts) {
            LevelJsonInfo::Row row;
            for (int i = 0; i < count; ++i) row.push_back(TileJsonInfo{.T = colour});
            row.push_back(std::nullopt);
            info.Tiles->push_back(row);
        }
        return info;
    }
    static std::map<int, int> Count(const LevelJsonInfo& info) {
        std::map<int, int> counts;
        for (const auto& row : *info.Tiles) {
            for (const auto& tile : row)
                if (tile) ++counts[tile->T];
        }
        return counts;
    }
};

TEST_F(DynamicDifficultyTest, AWonLevelIsRatedByItsShotProportion) {
    struct Case {
        int fileShots, added, stars, left, rating;
        const char* why;
    };
    // In the second case 5 shots were bought and 2 are left, so 3 bought ones were used: 3/20. In
    // the third 5 are left, 2 of them bought, so 3 of the file's own remain: 3/20 again, but
    // looked up in other rows.
    const Case cases[] = {
        {20, 0, 3, 6, 2, "p = 0.30 in the three-star rows"},
        {20, 5, 3, 2, 7, "shots bought and used: the add rows, p = 3/20"},
        {20, 2, 3, 5, 3, "shots bought, not all used: the star rows, p = 3/20"},
        {0, 0, 3, 20, 1, "a file's 0 shots means 50: p = 0.40"},
        {20, 0, 0, 5, 1, "no row for zero stars: the table's first row"},
        {20, 0, 2, 0, 5, "p = 0 at the bottom of a range"},
    };
    for (const Case& c : cases) {
        MapData::Instance().currentInfo.NB = c.fileShots;
        GlobalData::Instance().AddBubbleLevel = c.added;
        EXPECT_EQ(Manager().CalculateGameDifficulty(c.stars, c.left), c.rating) << c.why;
    }
}

TEST_F(DynamicDifficultyTest, AWinStoresTheTrendOnlyForFirstPlaysFromLevelTwenty) {
    // A rating of 3 against a designed 1 gives Difficulty; further down, 2 against 4 gives Simple.
    Manager().DynamicDifficult(3, 0);
    EXPECT_EQ(GlobalData::preLevelProbability, 3);
    EXPECT_EQ(GlobalData::preLevelCfgProbability, 1) << "a designed difficulty of 0 counts as 1";
    EXPECT_EQ(Manager().curDifficultyState, DifficultyState::Difficulty);

    Manager().DynamicDifficult(2, 4);
    EXPECT_EQ(Manager().curDifficultyState, DifficultyState::Simple);

    GlobalData::CurrentLevel = 19;
    Manager().DynamicDifficult(4, 4);
    EXPECT_EQ(Manager().curDifficultyState, DifficultyState::Simple) << "below level 20 nothing changes";
}

TEST_F(DynamicDifficultyTest, TheTrendMovesTheNextWeightAndChoosesTheRewrite) {
    GlobalData::preLevelProbability = 9;  // a rated level, easier than every designed difficulty
    GlobalData::preLevelCfgProbability = 1;
    struct Case {
        DifficultyState state;
        int weight, a, b, result;
        unsigned mode;
    };
    // Simple raises A by one and adds it to the weight, Difficulty raises B by one and subtracts
    // it, and the result is held between 1 and 5. In the second case 3 + 3 = 6 is cut to 5 with
    // mode 1; in the third 4 - 4 = 0 is lifted to 1 with mode 2.
    const Case cases[] = {
        {DifficultyState::Simple, 3, 1, 0, 5, 0},      // A becomes 2: 3 + 2
        {DifficultyState::Simple, 3, 2, 0, 5, 1},      // A becomes 3: past the top, add a colour
        {DifficultyState::Difficulty, 4, 0, 3, 1, 2},  // B becomes 4: below the bottom, concentrate
        {DifficultyState::Difficulty, 4, 0, 1, 2, 0},  // B becomes 2: 4 - 2
        {DifficultyState::Normal, 9, 0, 0, 5, 0},      // the file's weight, clamped
    };
    for (const Case& c : cases) {
        Manager().curDifficultyState = c.state;
        GlobalData::coefficientA = c.a;
        GlobalData::coefficientB = c.b;
        EXPECT_EQ(Manager().GetProbability(c.weight), c.result);
        // The fourth case follows one that left mode 2 and expects 0, so a mode must not carry
        // over from the call before.
        EXPECT_EQ(Manager().levelDynamicMode, c.mode);
        EXPECT_GE(GlobalData::coefficientA, 0);
        EXPECT_GE(GlobalData::coefficientB, 0);
    }
    GlobalData::CurrentLevel = 15;
    EXPECT_EQ(Manager().GetProbability(4), DynamicDifficultyManager::GetPreDifficultID(15))
        << "below level 20 the designed difficulty, whatever the file says";
}

TEST_F(DynamicDifficultyTest, TheRewriteAddsAColourOrConcentratesOnTheMostFrequent) {
    LevelJsonInfo add = Tiles({{0, 30}, {2, 20}, {3, 10}});
    Manager().SetLevelProbability(1);
    Manager().SetLevelTile(add);
    // A third of each colour, rounded down, turns into the missing colour 1: 10 of 30, 6 of 20 and
    // 3 of 10 make 19.
    EXPECT_EQ(Count(add), (std::map<int, int>{{0, 20}, {1, 19}, {2, 14}, {3, 7}}));

    LevelJsonInfo concentrate = Tiles({{0, 40}, {1, 10}, {2, 6}});
    Manager().SetLevelProbability(7);  // clamped to 2
    Manager().SetLevelTile(concentrate);
    // Half of each other colour turns into colour 0: 5 and 3 bring 40 to 48. Mode 2 stays set for
    // the single-colour board below.
    EXPECT_EQ(Count(concentrate), (std::map<int, int>{{0, 48}, {1, 5}, {2, 3}}));

    LevelJsonInfo single = Tiles({{4, 12}});
    Manager().SetLevelTile(single);
    EXPECT_EQ(Count(single), (std::map<int, int>{{4, 12}})) << "one colour has nothing to turn";

    LevelJsonInfo six = Tiles({{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}});
    Manager().SetLevelProbability(1);
    Manager().SetLevelTile(six);
    EXPECT_EQ(Count(six), (std::map<int, int>{{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}}));
}

}  // namespace
