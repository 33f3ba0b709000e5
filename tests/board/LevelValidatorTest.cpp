/*
 * Feeds level descriptions to LevelValidator and compares the exact problem lines it reports. Most
 * tests start from one sound three-row level, damage a single aspect of it and expect just the
 * matching complaint. Check covers the level itself, while CheckForRelease also looks at the star
 * tables. Those tables are loaded by static Init calls, so the fixture writes their files first
 * and loads them again for each test.
 */
#include "board/LevelValidator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/FixtureResources.h"
#include "data/tables/ConstConfigInfoConfig.h"
#include "data/tables/FractionConfig.h"

namespace {

// The defaults describe an unset tile part: 0 for C, C2 and PT, but -1 for B and BF, where 0 would
// be a value of its own.
TileJsonInfo Tile(int t, int c = 0, int c2 = 0, int pt = 0, int b = -1, int bf = -1) {
    return {t, c, c2, pt, b, bf};
}

// Three full rows of red bubbles: 32 to clear in 10 shots.
LevelJsonInfo Level() {
    LevelJsonInfo info;
    info.L = 3;
    info.R = 3;
    info.NB = 10;
    std::vector<LevelJsonInfo::Row> rows;
    // Widths alternate 11, 10, 11, which makes the 32 bubbles. Each row is full, so every bubble
    // hangs from the one above.
    for (int r = 0; r < 3; ++r) rows.emplace_back(r % 2 == 0 ? 11 : 10, Tile(2));
    info.Tiles = rows;
    return info;
}

// The lines keep the order in which the validator finds the problems, and the tests compare that
// order too. The level name in the text is the "3" passed here, not info.L.
std::vector<std::string> Described(const LevelJsonInfo& info) {
    std::vector<std::string> lines;
    for (const LevelProblem& problem : LevelValidator::CheckForRelease(info))
        lines.push_back(LevelValidator::Describe("3", problem));
    return lines;
}

class LevelValidatorTest : public ::testing::Test {
  protected:
    LevelValidatorTest() {
        // The star table deliberately has no row for level 3. The release check still passes,
        // because constant rows 1-5 are enough to compute the targets.
        resources_.Write("Data/FractionConfig",
                         R"({"datas": [{"Id": 1, "star1": 1, "star2": 2, "star3": 3}]})");
        resources_.Write("Data/ConstConfigInfoConfig",
                         R"({"datas": [{"Id": 1}, {"Id": 2}, {"Id": 3}, {"Id": 4}, {"Id": 5}]})");
        FractionConfig::Init();
        ConstConfigInfoConfig::Init();
    }

    FixtureResources resources_;
};

TEST_F(LevelValidatorTest, AWellFormedLevelPasses) {
    EXPECT_TRUE(LevelValidator::Check(Level()).empty());
}

TEST_F(LevelValidatorTest, TilesMustBeAnAllowedCombination) {
    const struct {
        TileJsonInfo tile;
        const char* problem;  // empty: allowed
    } cases[] = {
        {Tile(2), ""},
        {Tile(2, 7), ""},                 // chain
        {Tile(2, 0, 4), ""},              // water as the only cover
        {Tile(2, 5, 2), ""},              // two colours under a double chain
        {Tile(2, 0, 0, 3), ""},           // spider
        {Tile(-1, 0, 0, 0, 11), ""},      // bomb
        {Tile(-1, 0, 0, 0, -1, 11), ""},  // machine
        {Tile(6), "T 6 is not 0-5"},
        {Tile(2, 12), "C 12 is not 0-11"},
        {Tile(2, 3), "the second colour is the bubble's own colour"},
        {Tile(2, 5, 3), "a two-colour bubble takes only a chain or a double chain"},
        {Tile(2, 8, 1), "a covered bubble takes no second cover"},
        {Tile(0, 0, 3, 2), "a possession cannot sit on a covered bubble"},
        {Tile(0, 2, 0, 1), "a possession cannot sit on a covered bubble"},
        {TileJsonInfo{}, "BF 0 is not 1-11"},  // every key left out
        {Tile(-1, 0, 0, 0, 12), "B 12 is not 0-11"},
        {Tile(0, 0, 0, 0, 8), "a blocker tile must leave T, C, C2, PT unset"},
        {Tile(-1, 0, 0, 0, 3, 7), "a benefic tile must leave T, C, C2, PT and B unset"},
        {Tile(-1), "the tile makes no bubble"},
    };
    for (const auto& c : cases) {
        const std::string problem = LevelValidator::TileProblem(c.tile);
        // An allowed tile must give exactly the empty text. For a refused one the expected words
        // need only occur somewhere in the message.
        if (std::string(c.problem).empty())
            EXPECT_EQ(problem, "") << c.tile.T << " " << c.tile.C << " " << c.tile.C2 << " " << c.tile.B;
        else
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
}

TEST_F(LevelValidatorTest, ProblemsNameTheRowAndColumn) {
    LevelJsonInfo info = Level();
    (*info.Tiles)[1][4] = Tile(2, 3);
    (*info.Tiles)[2].pop_back();
    // Three faults at once show the reporting order: first the level as a whole, then row widths,
    // then single tiles. That is why row 2 is named before row 1.
    info.R = 4;
    EXPECT_EQ(Described(info), (std::vector<std::string>{
                                   "level 3: R is 4 but the level has 3 rows",
                                   "level 3, row 2: the row holds 10 cells instead of 11",
                                   "level 3, row 1, column 4: the second colour is the bubble's own colour",
                               }));
}

TEST_F(LevelValidatorTest, EveryBubbleHangsFromTheTopRow) {
    LevelJsonInfo info = Level();
    auto& tiles = *info.Tiles;
    // Row 1 keeps only column 9, which on an odd row touches columns 9 and 10 above; row 2 keeps 0 and 10.
    for (int c = 0; c < 9; ++c) tiles[1][c].reset();
    // Row 2 column 10 touches row 1 column 9 and so hangs from the top. Column 0 has lost its
    // neighbours above and beside it, which leaves it as the only loose bubble.
    for (int c = 1; c < 10; ++c) tiles[2][c].reset();
    EXPECT_EQ(
        Described(info),
        (std::vector<std::string>{"level 3, row 2, column 0: the bubble does not hang from the top row"}));
}

TEST_F(LevelValidatorTest, TheLevelMustBeWinnableWithItsShots) {
    // The board is as full as before, but B 6 decodes to id 17, which does not stand in the way of
    // victory. Nothing is left to clear, so the level would have no goal.
    LevelJsonInfo stones = Level();
    for (auto& row : *stones.Tiles)
        for (auto& tile : row) tile = Tile(-1, 0, 0, 0, 6);
    EXPECT_EQ(Described(stones), (std::vector<std::string>{"level 3: no bubble must be cleared to win"}));

    LevelJsonInfo crowded = Level();
    // The same 32 bubbles pass with 10 shots and fail with 7.
    crowded.NB = 7;
    EXPECT_EQ(Described(crowded),
              (std::vector<std::string>{"level 3: 32 bubbles to clear are too many for 7 shots"}));
    crowded.NB = 0;  // 50 shots
    EXPECT_TRUE(LevelValidator::Check(crowded).empty());
    crowded.NB = 2147483647;  // the shot bound must not overflow
    EXPECT_TRUE(LevelValidator::Check(crowded).empty());
    crowded.NB = -3;
    EXPECT_EQ(Described(crowded), (std::vector<std::string>{"level 3: NB is negative"}));
}

TEST_F(LevelValidatorTest, ALevelPastTheBoardIsRefusedWithoutWalkingIt) {
    LevelJsonInfo tall = Level();
    // The added rows are empty, so walking them would report a wrong width for each. The single
    // expected line shows that the check ends at the height.
    tall.Tiles->resize(LevelValidator::MaxRows + 1);
    tall.R = LevelValidator::MaxRows + 1;
    EXPECT_EQ(Described(tall), (std::vector<std::string>{"level 3: the level has 61 rows, more than 60"}));

    LevelJsonInfo wide = Level();
    (*wide.Tiles)[0].resize(1000, Tile(2));
    // An overlong row is reported and still counted: 1000 + 10 + 11 = 1021 bubbles.
    EXPECT_EQ(Described(wide),
              (std::vector<std::string>{"level 3, row 0: the row holds 1000 cells instead of 11",
                                        "level 3: 1021 bubbles to clear are too many for 10 shots"}));
}

TEST_F(LevelValidatorTest, PresetColoursAndStarTargetsAreChecked) {
    LevelJsonInfo info = Level();
    info.FixedTiles = std::vector<int>{0, 5, 6};
    EXPECT_EQ(Described(info), (std::vector<std::string>{"level 3: preset colour 6 is not 0-5"}));

    // This second set of fixture files takes over from the fixture's own, but the tables change
    // only when Init runs again. Afterwards neither a star row 3 nor a full set of constants is
    // left.
    FixtureResources bare;
    bare.Write("Data/FractionConfig", R"({"datas": [{"Id": 1}]})");
    bare.Write("Data/ConstConfigInfoConfig", R"({"datas": [{"Id": 1}]})");
    FractionConfig::Init();
    ConstConfigInfoConfig::Init();
    info.FixedTiles.reset();
    EXPECT_EQ(
        Described(info),
        (std::vector<std::string>{"level 3: no FractionConfig row 3 and no ConstConfigInfoConfig rows 1-5"}));
    EXPECT_TRUE(LevelValidator::Check(info).empty()) << "the loader falls back to star row 1 itself";
    // Level 1 has its own star row, so the release check passes although constant rows 2-5 are
    // absent.
    info.L = 1;
    EXPECT_TRUE(LevelValidator::CheckForRelease(info).empty());
}

TEST_F(LevelValidatorTest, ALevelWithoutTilesIsRefusedWhole) {
    LevelJsonInfo info = Level();
    info.Tiles.reset();
    // R is still 3 and matches nothing now, yet the absent list is the only complaint.
    EXPECT_EQ(Described(info), (std::vector<std::string>{"level 3: the level has no Tiles"}));
}

}  // namespace
