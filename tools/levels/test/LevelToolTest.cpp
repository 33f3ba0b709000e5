/*
 * Takes level sources through the whole tool and checks what comes out at the far end. Some tests
 * parse and compile source text in memory, and one of them writes the result and loads it with the
 * game's own MapData. Others hand complete command lines to LevelTool::Run and judge the exit
 * code, the captured text and the files left in a temporary folder. The closing tests hold the
 * tool and the loader to the same verdict on damaged levels, and the shipped files to their
 * sources. Config tables and loader services are process-wide state, so the fixture sets up the
 * former and resets the latter around each test.
 */
#include "tools/levels/LevelTool.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board/GlobalData.h"
#include "board/LevelValidator.h"
#include "board/MapData.h"
#include "data/tables/AesSimple.h"
#include "data/tables/ConstConfigInfoConfig.h"
#include "data/tables/FractionConfig.h"
#include "platform/core/Log.h"
#include "platform/data/AssetBundle.h"
#include "platform/data/Files.h"
#include "tests/board/DamagedLevels.h"
#include "tests/platform/data/TempFolder.h"
#include "tools/levels/LevelTokens.h"

namespace {

// Level 5: four rows with every kind of word the grids use.
constexpr const char* kSource = R"(# a comment
level 5
shots 12
coins 4
hard yes
weight 3
preset r g l
grid
r    r/g+ch  g+ic  g   b@pl  .   Sr   MT  DI  BH  G1   # row 0
 r   r       g     Dl  PF    CC  LI   MI  MA  G5
r/b  y+dc    y+sl  y   y+wa  p   p@my p@sp BO  .   l
 .   .       .     .   .     .   .    .   .   l
)";

// The file name given here is the one that error messages quote, which is why the expected texts
// below start with "src.lvl:" and a line number counted from 1.
LevelTool::Compiled Compile(const std::string& text) {
    return LevelTool::Compile(LevelSource::Parse(text, "src.lvl"));
}

// Ends each message with a newline, so an empty list gives an empty string and a failed assertion
// prints one error per line.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// Replaces the whole file if it exists. The stream is a temporary, so it is flushed and closed at
// the end of the statement, before the tool reads the file; binary mode keeps the bytes exactly as
// given.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

class LevelToolTest : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture for each test, so the tables are initialised again before
    // every test body.
    LevelToolTest() {
        // The shipped star and constant tables: every level has a way to its star targets.
        FractionConfig::Init();
        ConstConfigInfoConfig::Init();
    }
    // The services can hold lambdas that refer to a test's local bundle. Clearing them here keeps
    // a later test from calling into an object that is gone.
    ~LevelToolTest() override { MapData::SetServices({}); }

    // Empties both streams first, so the texts checked after a call come from that call alone.
    int Run(std::vector<std::string> args) {
        out_.str("");
        err_.str("");
        return LevelTool::Run(args, out_, err_);
    }

    // Must stay declared before the two paths below: members are initialised in declaration order,
    // and both paths are built from this folder.
    TempFolder temp_;
    std::filesystem::path src_ = temp_.path() / "src";
    std::filesystem::path out_folder_ = temp_.path() / "levels";
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(LevelToolTest, ASourceComesBackFromTheLoaderAsCellRecords) {
    const LevelTool::Compiled compiled = Compile(kSource);
    ASSERT_TRUE(compiled.errors.empty()) << Joined(compiled.errors);
    ASSERT_EQ(compiled.entries.size(), 1u);
    const LevelBundleWriter::Outcome outcome = LevelBundleWriter::Write(compiled.entries, out_folder_, false);
    ASSERT_TRUE(outcome.errors.empty()) << Joined(outcome.errors);
    EXPECT_EQ(outcome.written, std::vector<std::string>{"5.bytes"});

    // Opened on the folder just written, so the loader reads the tool's real output. The service
    // below hands out a pointer to this local, which therefore has to outlive the load.
    platform::AssetBundle bundle(out_folder_, "tool levels");
    MapData::Services services;
    services.LevelBundle = [&] { return &bundle; };
    services.SkipLevelLoop = [] { return true; };
    services.IsLoadLocalRes = [] { return false; };
    MapData::SetServices(services);
    MapData map;
    int real = 0;
    ASSERT_TRUE(map.LoadDataNew(5, real));

    EXPECT_EQ(map.currentInfo.L, 5);
    EXPECT_EQ(map.currentInfo.R, 4);
    EXPECT_EQ(map.currentInfo.C, 11);
    EXPECT_EQ(map.currentInfo.Fs, 3);
    EXPECT_EQ(GlobalData::Instance().RemainBubbleShoot(), 12);
    // The source counts coins in tens: "coins 4" arrives as 40.
    EXPECT_EQ(GlobalData::CoinReward, 40);
    EXPECT_TRUE(GlobalData::IsDifficultyLevel);
    EXPECT_EQ(map.currentInfo.Pro, 3);
    // Preset letters become the same colour numbers as in the cells: r is 3, g is 1 and l is 6.
    EXPECT_EQ(map.BubbleTileInfos, (std::vector<int>{3, 1, 6}));
    // A record holds the column, the negated row, the tile code and a cover field. With r as 3 and
    // g as 1, "r/g+ch" in row 0, column 1 becomes 3 * 100 + 1 = 301, and the chain puts 1 in the
    // last field. "y+dc" in row 2 goes into the code instead, as 208. A "." yields no record, so
    // column 5 of row 0 is absent.
    const std::vector<CellRecord> expected = {
        {0, 0, 3, 0},    {1, 0, 301, 1}, {2, 0, 111, 0},  {3, 0, 1, 0},    {4, 0, 512, 0},  {6, 0, 13, 0},
        {7, 0, 17, 0},   {8, 0, 18, 0},  {9, 0, 19, 0},   {10, 0, 20, 0},  {0, -1, 3, 0},   {1, -1, 3, 0},
        {2, -1, 1, 0},   {3, -1, 36, 0}, {4, -1, 37, 0},  {5, -1, 38, 0},  {6, -1, 39, 0},  {7, -1, 40, 0},
        {8, -1, 41, 0},  {9, -1, 21, 0}, {0, -2, 305, 0}, {1, -2, 208, 0}, {2, -2, 209, 0}, {3, -2, 2, 0},
        {4, -2, 210, 0}, {5, -2, 4, 0},  {6, -2, 413, 0}, {7, -2, 414, 0}, {8, -2, 22, 0},  {10, -2, 6, 0},
        {9, -3, 6, 0},
    };
    EXPECT_EQ(map.BubbleData, expected);
}

TEST_F(LevelToolTest, EveryWordReadsBackAsItself) {
    // Each word must survive parsing and printing unchanged, and the tile it gives must also pass
    // the validator, where an empty string means no problem.
    for (const char* word :
         {"g",    "y",    "r",    "p",    "b",    "l",    "r/g", "r/g+ch", "b/y+dc", "r+ch", "r+dc",
          "r+sl", "r+wa", "r+ic", "r@pl", "r@my", "r@sp", "Sg",  "Sl",     "MT",     "DI",   "BH",
          "G1",   "G5",   "BO",   "Dg",   "Dl",   "PF",   "CC",  "LI",     "MI",     "MA"}) {
        std::string error;
        const std::optional<TileJsonInfo> tile = LevelTokens::Parse(word, error);
        ASSERT_TRUE(tile) << word << ": " << error;
        EXPECT_EQ(LevelTokens::Word(tile), word);
        EXPECT_EQ(LevelValidator::TileProblem(*tile), "") << word;
    }
    std::string error;
    // An empty cell gives no tile either, but leaves the error empty. Callers need the error text
    // to tell it from an unknown word.
    EXPECT_FALSE(LevelTokens::Parse(".", error));
    EXPECT_EQ(error, "");
    for (const char* word : {"x", "rr", "r+", "r+zz", "r@", "Sx", "D7", "r/", "r@pl+ch"}) {
        EXPECT_FALSE(LevelTokens::Parse(word, error)) << word;
        EXPECT_EQ(error, "unknown cell '" + std::string(word) + "'");
    }
}

TEST_F(LevelToolTest, InvalidSourcesAreRefusedNamingLevelRowAndColumn) {
    const std::string head = "level 5\nshots 20\n";
    // Even rows hold 11 cells and odd rows 10, so this grid has 21 bubbles, the number quoted in
    // the case with 2 shots.
    const std::string rows = "grid\nr r r r r r r r r r r\n r r r r r r r r r r\n";
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {head + "grid\nr r r r r r r r r r r\n r r r r r r r r r\n",
         "src.lvl:1: level 5, row 1: the row holds 9 cells instead of 10"},
        {head + "grid\nr r x r r r r r r r r\n", "src.lvl:4: level 5: row 0, column 2: unknown cell 'x'"},
        {head + rows + ". . . . . . . . . . .\n . . . . . . . . . .\nr . . . . . . . . . .\n",
         "level 5, row 4, column 0: the bubble does not hang from the top row"},
        {head + "grid\nr/r r r r r r r r r r r\n",
         "level 5, row 0, column 0: the second colour is the bubble's own colour"},
        {head + "grid\nr r r r r r r r r r r/g+sl\n",
         "level 5, row 0, column 10: a two-colour bubble takes only a chain or a double chain as second "
         "cover"},
        {head + "grid\nMT MT MT MT MT MT MT MT MT MT MT\n", "level 5: no bubble must be cleared to win"},
        {"level 5\nshots 2\n" + rows, "level 5: 21 bubbles to clear are too many for 2 shots"},
        {head + "preset r q\n" + rows, "src.lvl:3: level 5: preset colour 'q' is not one of g y r p b l"},
        {head, "src.lvl:3: level 5: the level has neither a grid nor a recipe"},
        {head + "shot 3\n" + rows, "src.lvl:3: level 5: unknown key 'shot'"},
        {head + "hard maybe\n" + rows, "src.lvl:3: level 5: 'hard' takes yes or no"},
        {"level 05\n", "src.lvl:1: 'level' takes a level file name"},
        {"level 5-F\n", "src.lvl:1: 'level' takes a level file name"},
        {"shots 5\n", "src.lvl:1: 'shots' outside a level block"},
        {head + rows + "generate seed=1\n", "the level already has a grid or a recipe"},
        {head + "generate seed=1 rows=4 wobble=2\n", "src.lvl:1: level 5: unknown kind 'wobble'"},
        {head + "generate seed=1 shape=star\n", "src.lvl:1: level 5: unknown shape 'star'"},
        {head + "generate seed=1 rows=1 chain=20\n", "src.lvl:1: level 5: too few plain bubbles"},
        {head + "generate seed=1 colours=7\n", "src.lvl:1: level 5: colours must be 1-6"},
        {head + "generate seed=-1\n", "recipe value 'seed=-1' is not a whole number"},
    };
    for (const auto& c : cases) {
        const LevelTool::Compiled compiled = Compile(c.text);
        const std::string errors = Joined(compiled.errors);
        // A substring match, so a case may leave out the file prefix, and further errors beside
        // the expected one do no harm.
        EXPECT_NE(errors.find(c.error), std::string::npos) << "expected: " << c.error << "\ngot: " << errors;
        EXPECT_TRUE(compiled.entries.empty()) << c.text;
    }
}

TEST_F(LevelToolTest, RecipesAreRepeatableAndMeetTheRulesInEveryShape) {
    for (const std::string& shape : LevelGenerator::Shapes()) {
        std::string recipe = "level 9\nshots 40\ngenerate seed=7 rows=10 colours=5 shape=" + shape;
        // Asks for one of each special kind, so every shape has to find room for all of them
        // together.
        for (const std::string& kind : LevelGenerator::KindWords()) recipe += " " + kind + "=1";
        const LevelTool::Compiled first = Compile(recipe);
        // Has to stop the test on errors, because entries[0] is read below and a refused level
        // leaves no entry.
        ASSERT_TRUE(first.errors.empty()) << shape << "\n" << Joined(first.errors);
        const LevelTool::Compiled again = Compile(recipe);
        EXPECT_EQ(platform::ToJsonText(first.entries[0].info), platform::ToJsonText(again.entries[0].info))
            << shape;
        // The recipe already says seed=7; the test relies on the later seed=8 taking over.
        const LevelTool::Compiled other = Compile(recipe + " seed=8");
        EXPECT_NE(platform::ToJsonText(first.entries[0].info), platform::ToJsonText(other.entries[0].info))
            << shape;
    }
}

TEST_F(LevelToolTest, BuildWritesOnlyWhatChangedAndCheckReportsDrift) {
    WriteFile(src_ / "a.lvl", kSource);
    WriteFile(src_ / "b.lvl", "level 6\nshots 20\ngenerate seed=3 rows=4\n");
    // The tool must pass over files that are not .lvl sources; the count of 2 levels below shows
    // that it does.
    WriteFile(src_ / "notes.txt", "not a source");
    const std::vector<std::string> where = {"--src", src_.string(), "--out", out_folder_.string()};
    const auto command = [&](const std::string& name) {
        std::vector<std::string> args{name};
        args.insert(args.end(), where.begin(), where.end());
        return args;
    };

    EXPECT_EQ(Run(command("check")), 1);  // nothing written yet
    EXPECT_EQ(Run(command("build")), 0) << err_.str();
    EXPECT_EQ(out_.str(), "levels: 2 levels, 2 files written, 0 removed\n");
    EXPECT_EQ(Run(command("build")), 0);
    EXPECT_EQ(out_.str(), "levels: 2 levels, 0 files written, 0 removed\n");
    EXPECT_EQ(Run(command("check")), 0) << err_.str();

    WriteFile(out_folder_ / "6.bytes", "edited by hand");
    WriteFile(out_folder_ / "7.bytes", "no source");
    WriteFile(out_folder_ / "LevelConfig.json", "{}");  // not the tool's
    // Check only reports: the build after it still finds one file to write and one to remove.
    EXPECT_EQ(Run(command("check")), 1);
    EXPECT_EQ(err_.str(), "levels: differs from its source: 6.bytes\nlevels: has no source: 7.bytes\n");
    EXPECT_EQ(Run(command("build")), 0);
    EXPECT_EQ(out_.str(), "levels: 2 levels, 1 files written, 1 removed\n");
    EXPECT_FALSE(platform::FileExists(out_folder_ / "7.bytes"));
    EXPECT_TRUE(platform::FileExists(out_folder_ / "LevelConfig.json"));

    // A refused source leaves every file as it was.
    const auto before = platform::ReadFileBytes(out_folder_ / "5.bytes");
    // Level 6 now stands in both sources. The clash is reported at b.lvl, with a.lvl as the
    // earlier place, and it stops the whole build although level 5 is unchanged.
    WriteFile(src_ / "a.lvl", std::string(kSource) + "level 6\nshots 1\ngenerate seed=1\n");
    EXPECT_EQ(Run(command("build")), 1);
    EXPECT_NE(err_.str().find("b.lvl:1: level 6 is already at a.lvl:"), std::string::npos) << err_.str();
    EXPECT_NE(err_.str().find("nothing written"), std::string::npos);
    EXPECT_EQ(platform::ReadFileBytes(out_folder_ / "5.bytes"), before);
}

TEST_F(LevelToolTest, ShowPrintsAGridAndHelpDocumentsTheSource) {
    WriteFile(src_ / "a.lvl", kSource);
    EXPECT_EQ(Run({"show", "5", "--src", src_.string()}), 0) << err_.str();
    EXPECT_NE(out_.str().find("level 5: 4 rows, 12 shots"), std::string::npos) << out_.str();
    EXPECT_NE(out_.str().find("r/g+ch"), std::string::npos) << out_.str();
    // A level without a source exits with 1, while a malformed command line, as in the last two
    // calls, exits with 2.
    EXPECT_EQ(Run({"show", "8", "--src", src_.string()}), 1);

    EXPECT_EQ(Run({"--help"}), 0);
    for (const char* part : {"levels build", "levels check", "generate seed=", "r/g+ch", "tools/levels/src"})
        EXPECT_NE(out_.str().find(part), std::string::npos) << part;
    EXPECT_EQ(Run({}), 2);
    EXPECT_EQ(Run({"build", "extra"}), 2);
}

// One home for what a valid level is: whatever level the tool would refuse to write, the loader
// refuses to play, on the same damaged files.
TEST_F(LevelToolTest, TheLoaderRefusesEveryLevelTheToolRefuses) {
    platform::LogCapture quiet;
    int refusedByTool = 0;
    for (const damaged_levels::Damage& damage : damaged_levels::All(7)) {
        LevelJsonInfo info;
        const bool parsed =
            platform::FromJsonText(AesSimple::jiemi(damage.scrambled, MapData::LevelTextShift), info);
        bool toolRefuses = !parsed;  // nothing the tool could take as a level
        if (parsed) {
            LevelSourceSet sources;
            // Puts the decoded level straight into the source set, without a recipe, so only the
            // level rules judge it and not the text parser.
            sources.levels.push_back({"7", "damaged.lvl:1", info, std::nullopt});
            toolRefuses = !LevelTool::Compile(std::move(sources)).errors.empty();
        }
        const bool loaderRefuses = !MapData::ReadLevelText("7", damage.scrambled);
        refusedByTool += toolRefuses;
        // The implication runs one way: the loader may refuse more than the tool does. The exact
        // verdict for each damage comes from its own refused flag.
        if (toolRefuses) {
            EXPECT_TRUE(loaderRefuses) << damage.kind;
        }
        EXPECT_EQ(loaderRefuses, damage.refused) << damage.kind;
    }
    // Keeps the test from passing emptily if the tool stopped refusing the damaged levels.
    EXPECT_GE(refusedByTool, 15);
}

// Runs without --src and --out, so the tool's default folders are compared. It fails when a source
// is edited and its level file is not rebuilt, or the other way round.
TEST_F(LevelToolTest, TheShippedLevelFilesMatchTheirSources) {
    EXPECT_EQ(Run({"check"}), 0) << err_.str();
}

}  // namespace
