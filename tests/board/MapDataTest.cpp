/*
 * Tests how MapData turns a level number into a playable level: choosing the file, unscrambling
 * and decoding it, and writing the start values to GlobalData. The first tests call the static
 * decoding and cycling functions directly. The others use a fixture that puts fake services, table
 * files and a level folder in place, so a test changes a service, calls Apply and then loads.
 * GlobalData and the services are static and outlive a test, which is why stale values are planted
 * and the services are cleared at the end.
 */
#include "board/MapData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <array>
#include <string>
#include <vector>

#include "board/GlobalData.h"
#include "data/FixtureResources.h"
#include "data/tables/AesSimple.h"
#include "data/tables/ConstConfigInfoConfig.h"
#include "data/tables/FractionConfig.h"
#include "data/tables/LevelinformationConfig.h"
#include "framework/core/IMsgReceiver.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "platform/core/Log.h"
#include "platform/loop/Engine.h"
#include "tests/board/DamagedLevels.h"
#include "tests/framework/LogSwitch.h"

namespace {

// The rest of a one-bubble top row: a row holds 11 cells.
constexpr const char* kTenEmptyCells = ", null, null, null, null, null, null, null, null, null, null";

TileJsonInfo Tile(int t, int c = 0, int c2 = 0, int pt = 0, int b = -1, int bf = -1) {
    return {t, c, c2, pt, b, bf};
}

// A one-row level of two red bubbles whose shots tell the files apart.
LevelJsonInfo Level(int number, int shots) {
    // The shot count serves as the file's signature: a test that gets NB back knows which of
    // several stored files was read. The two bubbles also keep the star arithmetic short.
    LevelJsonInfo info;
    info.L = number;
    info.R = 1;
    info.NB = shots;
    LevelJsonInfo::Row row(11);
    row[0] = Tile(2);
    row[1] = Tile(2);
    info.Tiles = std::vector<LevelJsonInfo::Row>{row};
    return info;
}

// Makes a level table holding rows 1 to count with only the level number, which is enough for
// tests about choosing and clamping rows.
std::string Rows(int count) {
    std::string rows;
    for (int level = 1; level <= count; ++level)
        rows += (level > 1 ? "," : "") + std::string(R"({"level": )") + std::to_string(level) + "}";
    return R"({"datas": [)" + rows + "]}";
}

int CountLines(const platform::LogCapture& log, const std::string& fragment) {
    int count = 0;
    // A line counts once however often it contains the fragment.
    for (const std::string& line : log.Lines()) count += line.find(fragment) != std::string::npos;
    return count;
}

TEST(MapDataDecode, TilesBecomeBubbleIdsAndSecondCovers) {
    struct Case {
        TileJsonInfo tile;
        int id;
        int cover2;
    };
    // An id grows by two digits per layer: own id, then cover code, then possession code. Green 1
    // under slime 09 gives 109, and a mystery 13 on top gives 10913. When C and C2 are both set,
    // only C enters the id and C2 goes to cover2.
    const Case cases[] = {
        {Tile(2), 3, 0},                                // red
        {Tile(2, 0, 4), 310, 0},                        // red under water
        {Tile(2, 1, 4), 301, 4},                        // red and green, water carried apart
        {Tile(0, 0, 0, 1), 112, 0},                     // green with a plane
        {Tile(0, 0, 3, 2), 10913, 0},                   // green under slime, then a mystery
        {Tile(0, 0, 0, 0, 8), 19, 0},                   // black hole
        {Tile(0, 0, 0, 0, 8, 7), 37, 0},                // the benefic kind wins over the blocker
        {Tile(-1), 0, 0},                               // nothing
        {TileJsonInfo{}, 30, 0},                        // every key left out: BF 0
        {Tile(2, 5), 305, 0},                           // red with a dark-blue second colour
        {Tile(2, 0, 0, 1), 312, 0},                     // red with a plane
        {Tile(-1, 0, 0, 0, -1, 9), 39, 0},              // lightning
        {Tile(0, 3, 2), 103, 2},                        // green and red, double chain apart
        {Tile(2, 0, 1), 307, 0},                        // the second cover alone is a first cover
        {Tile(2, 5, 1), 305, 1},                        // two colours with a chain
        {Tile(0, 0, 0, 3), 114, 0},                     // spider
        {Tile(-1, 0, 0, 0, 9), 20, 0},                  // gold worth 1
        {Tile(-1, 0, 0, 0, 12), 23, 0},                 // past the blockers
        {Tile(-1, 0, 0, 0, -1, 1), 31, 0},              // green dye
        {Tile(-1, 0, 0, 0, -1, 11), 41, 0},             // machine
        {Tile(2, 0, 9), 3, 0},                          // a second cover outside 1-5 is ignored
        {Tile(2000000000, 2000000000), 2147483647, 0},  // overflow saturates, never wraps
    };
    for (const Case& c : cases) {
        const CellRecord record = MapData::DecodeTile(c.tile, 0, 0);
        EXPECT_EQ(record.id, c.id) << c.tile.T << " " << c.tile.C << " " << c.tile.C2 << " " << c.tile.PT;
        EXPECT_EQ(record.cover2, c.cover2) << c.id;
    }
    // The arguments are column and row. Rows run downwards, so row 3 is stored as y -3.
    EXPECT_EQ(MapData::DecodeTile(Tile(2), 4, 3), (CellRecord{4, -3, 3, 0}));
}

TEST(MapDataDecode, RecordsSkipNullsAndLeaveKindlessCellsEmpty) {
    platform::Engine engine;
    SetTestLogSwitch(true);
    platform::LogCapture log;
    LevelJsonInfo info;
    info.L = 9;
    // Seven cells give three records. The two nulls yield nothing, and ids 10913 and 30 are
    // dropped because they have no kind. Colour 6 is reported but kept, since it becomes id 7,
    // which has a kind.
    info.Tiles = std::vector<LevelJsonInfo::Row>{
        {std::nullopt, Tile(1), Tile(0, 0, 3, 2), TileJsonInfo{}},
        {Tile(6), std::nullopt, Tile(2, 1, 4)},
    };
    const std::vector<CellRecord> records = MapData::DecodeTiles(info);
    EXPECT_EQ(records, (std::vector<CellRecord>{{1, 0, 2, 0}, {0, -1, 7, 0}, {2, -1, 301, 4}}));
    // One colour past the six, in the debug log under "Error" and always with its place; two ids
    // without a kind.
    EXPECT_EQ(CountLines(log, "Error(string)>>>>map data error!(string)"), 1);
    EXPECT_TRUE(log.Contains("level 9 row 1 column 0: colour 6 is past the six colours"));
    EXPECT_TRUE(log.Contains("level 9 row 0 column 2: bubble id 10913 has no kind"));
    EXPECT_TRUE(log.Contains("level 9 row 0 column 3: bubble id 30 has no kind"));
}

TEST(MapDataCycle, LevelsAboveCycleLevelRepeatTheRangeAfterCycleStart) {
    struct Case {
        int cycleLevel, cycleStart, rows, level, expected;
    };
    // Above cycleLevel, the overshoot is taken modulo cycleLevel - cycleStart and added to
    // cycleStart; a remainder of 0 means cycleLevel itself. With 100/50, level 101 overshoots by 1
    // and gives 51, while 150 overshoots by 50 and gives 100. Equal limits leave no range, so the
    // level stays as it is. The result is then limited to the number of table rows, as 20 becomes
    // 15 in a table of 15.
    const Case cases[] = {
        {100, 50, 200, 100, 100}, {100, 50, 200, 101, 51}, {100, 50, 200, 150, 100}, {100, 50, 200, 151, 51},
        {12, 12, 100, 20, 20},    {12, 12, 15, 20, 15},    {12, 12, 60, 12, 12},     {12, 12, 60, 13, 13},
        {60, 30, 60, 61, 31},     {60, 30, 60, 90, 60},    {60, 30, 60, 91, 31},     {60, 30, 60, 7, 7},
        {0, 0, 60, 7, 7},         {0, 0, 5, 7, 5},         {12, 6, 60, 13, 7},       {5, 6, 60, 9, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapData::CycledLevel(c.level, c.cycleLevel, c.cycleStart, c.rows), c.expected)
            << c.cycleLevel << "/" << c.cycleStart << " rows " << c.rows << " level " << c.level;
}

// Values a previous level left behind, which a level start must replace.
void StaleLevelState() {
    // Each value differs from what the level under test should set, so a field the load forgets to
    // write shows up. IsDifficultyLevel is false because the level file used with it sets it to
    // true.
    GlobalData::Instance().SetRemainBubbleShoot(5);
    GlobalData::Instance().AddBubbleLevel = 4;
    GlobalData::CoinReward = 999;
    GlobalData::fireCount = GlobalData::clockCount = GlobalData::bombCount = GlobalData::frozenCount = 1;
    GlobalData::IsDifficultyLevel = false;
    GlobalData::levelProbability = -5;
    GlobalData::proBubbleNumUsed = 7;
    GlobalData::StarTargets = {1, 2, 3};
    GlobalData::maxiNum = 9;
}

// Notes the level start's messages with the level state each one finds.
struct StartRecorder : IMsgReceiver {
    // Messages in order of arrival. The handlers read GlobalData while the message is being sent,
    // so each entry also fixes which values had been written by then.
    std::vector<std::string> heard;

    StartRecorder() {
        MsgDispatcher::RegisterMsg(this, MsgName::REFRESHUD, [this](const auto& params) {
            // The cast throws unless the first argument is exactly an int, so the payload type is
            // tested along with its value.
            heard.push_back("RefreshHUD " + std::to_string(std::any_cast<int>(params.at(0))));
        });
        MsgDispatcher::RegisterMsg(this, MsgName::MSG_GAME_PROP, [this](const auto& params) {
            heard.push_back(
                "MSG_GAME_PROP bought " + std::to_string(GlobalData::Instance().AddBubbleLevel) + ", coins " +
                std::to_string(GlobalData::CoinReward) + ", charges " +
                std::to_string(GlobalData::fireCount) + " " + std::to_string(GlobalData::clockCount) + " " +
                std::to_string(GlobalData::bombCount) + " " + std::to_string(GlobalData::frozenCount) +
                ", hard " + std::to_string(GlobalData::IsDifficultyLevel) + ", used " +
                std::to_string(GlobalData::proBubbleNumUsed) + ", stars " +
                std::to_string(GlobalData::maxiNum) + (params.empty() ? "" : " (with arguments)"));
        });
    }
};

// A fake file store: the level bundle is a folder of the test's own, and the tables are its fixtures.
class MapDataTest : public ::testing::Test {
  protected:
    // The files must be written before InitTables reads them, and the services are handed over
    // last, once the tables stand.
    MapDataTest() {
        resources_.Write("Data/FractionConfig",
                         R"({"datas": [{"Id": 1, "star1": 100, "star2": 200, "star3": 1000},
                                       {"Id": 12, "star1": 10, "star2": 20, "star3": 40}]})");
        resources_.Write("Data/ConstConfigInfoConfig", kConstants);
        resources_.Write("Data/LevelinformationConfig", R"({"datas": [{"Id": 7, "Integral_factor": 1.5}]})");
        resources_.Write("Data/LevelConfig", Rows(20));
        resources_.Write("Data/LevelConfig-D", Rows(8));
        resources_.Write("Data/LevelConfig-E", Rows(20));
        InitTables();
        services_.LevelBundle = [this] { return &bundle_; };
        // In order: the level after which cycling starts, the level it goes back to, and the coin
        // reward used when a file gives none. With 12 and 6, level 13 plays as 7.
        services_.GameSetting = [] { return MapData::Tuning{12, 6, 3}; };
        Apply();
    }
    ~MapDataTest() override {
        // The installed services capture this fixture, so they must not remain in the static
        // MapData after it is gone.
        MapData::SetServices({});
        LevelConfig::SetSource({});
    }

    static void InitTables() {
        FractionConfig::Init();
        ConstConfigInfoConfig::Init();
        LevelinformationConfig::Init();
        // Clearing the source before Init keeps a source set by an earlier test from deciding
        // which rows are loaded.
        LevelConfig::SetSource({});
        LevelConfig::Init();
    }
    // A change to services_ has to be followed by this call; the tests do so before every load
    // that depends on it.
    void Apply() { MapData::SetServices(services_); }

    // Runs the shift routine with the sign turned round, so that applying LevelTextShift to the
    // result brings back the JSON. A level file written as plain JSON would not be readable to the
    // loader.
    static std::string Scrambled(const std::string& json) {
        return AesSimple::jiemi(json, -MapData::LevelTextShift);
    }
    void Store(const std::string& name, const LevelJsonInfo& info) {
        StoreText(name, platform::ToJsonText(info));
    }
    void StoreText(const std::string& name, const std::string& json) {
        FixtureResources::WriteFile(folder_ / (name + ".bytes"), Scrambled(json));
    }
    // The shots of the file the level loaded, which name it.
    int LoadedShots(int level, int* real = nullptr, bool realFlag = false) {
        // Uses a fresh MapData for each call, so nothing carries over from an earlier load. The
        // number reported through real is the one the loader settled on, which can differ from the
        // request; -1 stands for no level at all.
        int loaded = 0;
        const std::optional<LevelJsonInfo> info = MapData().GetLevelInfo(level, loaded, realFlag);
        if (real) *real = loaded;
        return info ? info->NB : -1;
    }

    // Parameter 1 is the score per bubble and 2 a fixed amount added to it. Parameters 3 to 5 are
    // the shares of that total needed for one, two and three stars.
    static constexpr const char* kConstants =
        R"({"datas": [{"Id": 1, "Parameter": 40}, {"Id": 2, "Parameter": 1000},
        {"Id": 3, "Parameter": 0.3}, {"Id": 4, "Parameter": 0.55}, {"Id": 5, "Parameter": 0.8}]})";

    // The strategy warnings go through the debug log, which reads its switch from the engine.
    platform::Engine engine_;
    FixtureResources resources_;
    // Members are initialised in the order they are declared: the folder needs resources_, and the
    // bundle needs the folder. Reordering them would use a member before it exists.
    std::filesystem::path folder_ = resources_.Folder("levels");
    platform::AssetBundle bundle_{folder_, "test levels"};
    MapData::Services services_;
    platform::LogCapture log_;
};

TEST_F(MapDataTest, LoadingWritesTheStartValuesInOrderWithTheirMessages) {
    // The values are chosen to trigger the special cases: NB 0 stands for 50 shots, CR is left
    // out, and the two bubbles have a null between them so that their columns differ.
    StoreText("12", R"({"L": 12, "R": 1, "NB": 0, "IsD": true, "Pro": 3, "FixedTiles": [0, 2, 5],
                       "Tiles": [[{"T": 2, "C": 0, "C2": 0, "PT": 0, "B": -1, "BF": -1}, null,
                                  {"T": -1, "C": 0, "C2": 0, "PT": 0, "B": 6, "BF": -1},
                                  null, null, null, null, null, null, null, null]]})");
    // No strategy letter is set in this test, so the 30 expected below also shows that A is the
    // default letter.
    services_.GetProbability = [](const std::string& letter, int pro) {
        return letter == "A" ? pro * 10 : -1;
    };
    Apply();
    StaleLevelState();
    // Must exist before the load, since it hears only what is sent while it is registered.
    const StartRecorder recorder;

    MapData map;
    int real = 0;
    ASSERT_TRUE(map.LoadDataNew(12, real));
    // The shots come first; the charges are reset with the tuning's reward in place and before the
    // file's reward, hard-level mark and probability.
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{
                                  "RefreshHUD 50",
                                  "MSG_GAME_PROP bought 0, coins 3, charges 0 0 0 0, hard 0, used 7, stars 9",
                              }));
    EXPECT_EQ(real, 12);
    EXPECT_EQ(map.currentInfo.NB, 0);
    EXPECT_EQ(GlobalData::Instance().RemainBubbleShoot(), 50);
    EXPECT_EQ(GlobalData::CoinReward, 30);  // CR left out reads 3
    EXPECT_TRUE(GlobalData::IsDifficultyLevel);
    EXPECT_EQ(GlobalData::levelProbability, 30);
    // The second message above still saw the stale 7 here and 9 for the top score. Both are
    // written only after that message has gone out.
    EXPECT_EQ(GlobalData::proBubbleNumUsed, 0);
    // 40 x 2 bubbles + 1000 = 1080; then 0.3, 0.55 and 0.8 of it.
    EXPECT_EQ(GlobalData::StarTargets, (std::array<int, 3>{324, 594, 864}));
    EXPECT_EQ(GlobalData::maxiNum, 1080);
    EXPECT_EQ(map.MapSizeY, 1);
    // The null at column 1 leaves a gap in x but no record. B 6 becomes 6 + 11 = 17, and this
    // blocker counts as one of the two bubbles in the star total below.
    EXPECT_EQ(map.BubbleData, (std::vector<CellRecord>{{0, 0, 3, 0}, {2, 0, 17, 0}}));
    // Preset colours are stored from 0 and become bubble ids by adding one: 0, 2, 5 give 1, 3, 6.
    EXPECT_EQ(map.BubbleTileInfos, (std::vector<int>{1, 3, 6}));
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(log_.Lines().empty()) << log_.Lines().front();
}

TEST_F(MapDataTest, ALevelThatCannotBeLoadedLeavesTheLevelStateAlone) {
    // The text cannot be parsed and no fallback levels are stored, so the load has nowhere left to
    // turn. Neither a message nor a changed value may result, as the stale values below confirm.
    StoreText("3", "{not json");
    StaleLevelState();
    const StartRecorder recorder;
    MapData map;
    int real = 0;
    ASSERT_FALSE(map.LoadDataNew(3, real));
    EXPECT_TRUE(recorder.heard.empty());
    EXPECT_EQ(GlobalData::Instance().RemainBubbleShoot(), 5);
    EXPECT_EQ(GlobalData::CoinReward, 999);
    EXPECT_EQ(GlobalData::fireCount, 1);
    EXPECT_EQ(GlobalData::maxiNum, 9);
}

TEST_F(MapDataTest, CoinRewardIsTenTimesCrOrTheTuningValue) {
    // A tuning reward of 7 cannot be confused with ten times any CR.
    services_.GameSetting = [] { return MapData::Tuning{12, 6, 7}; };
    Apply();
    const struct {
        int level;
        const char* cr;
        int reward;
    } cases[] = {{1, "", 30}, {2, R"("CR": 0,)", 7}, {3, R"("CR": -2,)", 7}, {4, R"("CR": 3,)", 30}};
    for (const auto& c : cases) {
        StoreText(std::to_string(c.level), std::string("{") + c.cr +
                                               R"("R": 1, "Tiles": [[{"T": 1, "B": -1, "BF": -1})" +
                                               std::string(kTenEmptyCells) + "]]}");
        MapData map;
        int real = 0;
        ASSERT_TRUE(map.LoadDataNew(c.level, real)) << c.level;
        EXPECT_EQ(GlobalData::CoinReward, c.reward) << c.cr;
    }
}

TEST_F(MapDataTest, ACoinRewardScaledPastTheIntRangeSaturatesAndIsLogged) {
    LevelJsonInfo info = Level(8, 25);
    // Ten times this is 21474836470. The log line below shows that full product, so it is formed
    // in a type wider than int before being limited.
    info.CR = 2147483647;
    Store("8", info);
    MapData map;
    int real = 0;
    ASSERT_TRUE(map.LoadDataNew(8, real));
    EXPECT_EQ(GlobalData::CoinReward, 2147483647);
    EXPECT_EQ(GlobalData::Instance().RemainBubbleShoot(), 25) << "the rest of the level loads as it is";
    EXPECT_TRUE(
        log_.Contains("map data error! level 8: coin reward 21474836470 is past the int range; "
                      "2147483647 is used"));
}

TEST_F(MapDataTest, TheDifficultyHooksRunInOrderAndOnlyWhereTheyApply) {
    LevelJsonInfo info = Level(5, 20);
    (*info.Tiles)[0][2] = Tile(4);
    Store("5", info);
    std::vector<std::string> calls;
    // The hook gets the requested level, the number really loaded and the file's shots, and its
    // result replaces the shots. The tile hook below already sees 25, which proves the order.
    services_.GetStepCount = [&](int level, int loaded, int shots) {
        calls.push_back("steps " + std::to_string(level) + " " + std::to_string(loaded) + " " +
                        std::to_string(shots));
        return shots + 5;
    };
    // Turns the third cell from colour 4 to 0. Decoding afterwards gives id 1; had it happened
    // earlier, the id would be 5.
    services_.SetLevelTile = [&](LevelJsonInfo& level) {
        calls.push_back("tiles, shots " + std::to_string(level.NB));
        (*level.Tiles)[0][2]->T = 0;
    };
    Apply();

    MapData map;
    int real = 0;
    ASSERT_TRUE(map.LoadDataNew(5, real));
    EXPECT_EQ(calls, (std::vector<std::string>{"steps 5 5 20", "tiles, shots 25"}));
    EXPECT_EQ(GlobalData::Instance().RemainBubbleShoot(), 25);
    EXPECT_EQ(map.BubbleData.back().id, 1);  // decoded after the rewrite

    calls.clear();
    // A daily challenge plays the file as stored: neither hook runs, and the shots stay at 20.
    services_.IsDailyChallenge = [] { return true; };
    Apply();
    ASSERT_TRUE(map.LoadDataNew(5, real));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(GlobalData::Instance().RemainBubbleShoot(), 20);

    calls.clear();
    Store("100001", Level(100001, 30));
    services_.IsDailyChallenge = {};
    // A gold level replaces the file to load while the request stays 5, so the step hook gets two
    // different numbers. The tile hook is not called for it.
    services_.GoldLevelId = [] { return std::optional<int>(100001); };
    Apply();
    ASSERT_TRUE(map.LoadDataNew(5, real));
    EXPECT_EQ(real, 100001);
    EXPECT_EQ(calls, (std::vector<std::string>{"steps 5 100001 30"}));
}

TEST_F(MapDataTest, StrategyNamesFallBackFromEToDToThePlainNumber) {
    Store("12-E", Level(12, 1));
    Store("12-D", Level(12, 2));
    Store("12", Level(12, 3));
    Store("13-D", Level(13, 2));
    Store("13", Level(13, 3));
    Store("14", Level(14, 3));
    // E tries its own file, then D, then the plain number; D skips the first step. A and B look
    // for no variant and leave the name empty, even though 12-E and 12-D exist.
    const struct {
        const char* letter;
        int level;
        const char* name;
        int shots;
    } cases[] = {
        {"E", 12, "12-E", 1}, {"E", 13, "13-D", 2}, {"E", 14, "14", 3}, {"D", 12, "12-D", 2},
        {"D", 14, "14", 3},   {"A", 12, "", 3},     {"B", 12, "", 3},
    };
    for (const auto& c : cases) {
        services_.StrategyLetter = [&] { return std::string(c.letter); };
        Apply();
        // A leftover value shows that GetLevel also writes the name when there is no variant,
        // rather than leaving it untouched.
        std::string name = "stale";
        EXPECT_EQ(MapData().GetLevel(c.level, name), c.level);
        EXPECT_EQ(name, c.name) << c.letter << c.level;
        EXPECT_EQ(LoadedShots(c.level), c.shots) << c.letter << c.level;
    }
}

TEST_F(MapDataTest, ARemoteLevelProgramReadsTheNegativeNumber) {
    Store("-12", Level(12, 4));
    Store("12", Level(12, 3));
    // For such a level the number itself is negated and no variant name is given, so "-12" is read
    // in preference to the existing "12".
    services_.IsLevelProgram = [](int level) { return level == 12; };
    Apply();
    std::string name;
    EXPECT_EQ(MapData().GetLevel(12, name), -12);
    EXPECT_TRUE(name.empty());
    int real = 0;
    EXPECT_EQ(LoadedShots(12, &real), 4);
    EXPECT_EQ(real, -12);
}

TEST_F(MapDataTest, CyclingPicksTheTableRowUnlessRealReplayOrSkipped) {
    // CycleLevel 12, CycleStart 6: 13 stands for 7 and 15 for 9.
    for (const int level : {7, 9, 15}) Store(std::to_string(level), Level(level, level));
    int real = 0;
    EXPECT_EQ(LoadedShots(13, &real), 7);
    EXPECT_EQ(real, 7);
    EXPECT_EQ(LoadedShots(15, &real), 9);
    // With the real flag set, the number is taken literally and 15 is not turned into 9. A direct
    // replay and a daily challenge below have the same effect.
    EXPECT_EQ(LoadedShots(15, &real, true), 15);
    EXPECT_EQ(real, 15);

    MapData replay;
    replay.isDirectReply = true;
    ASSERT_TRUE(replay.LoadDataNew(15, real));
    EXPECT_EQ(replay.currentInfo.NB, 15);

    services_.IsDailyChallenge = [] { return true; };
    Apply();
    EXPECT_EQ(LoadedShots(15), 15);

    services_.IsDailyChallenge = {};
    // Skipping the loop outranks the gold level as well. No file 100001 is stored here, so
    // reaching 15 shots means that number was not used.
    services_.SkipLevelLoop = [] { return true; };
    services_.StrategyLetter = [] { return std::string("E"); };
    services_.GoldLevelId = [] { return std::optional<int>(100001); };
    Apply();
    EXPECT_EQ(LoadedShots(15), 15);
}

TEST_F(MapDataTest, GetRealityLevelInfoClampsToTheSelectedVariant) {
    // The base file has 20 rows, the D file 8.
    const struct {
        const char* letter;
        int level;
        int row;
    } cases[] = {{"A", 13, 7}, {"A", 25, 7}, {"A", 40, 10}, {"D", 10, 8}, {"D", 13, 7}, {"X", 3, 3}};
    // Cycling comes first and the row limit second. 40 is 28 above 12, and 28 modulo 6 is 4, so it
    // becomes row 10. D 10 is not cycled but exceeds the eight D rows and becomes 8. The unknown
    // letter X reads the base table.
    for (const auto& c : cases) {
        services_.StrategyLetter = [&] { return std::string(c.letter); };
        Apply();
        const LevelConfig* row = MapData().GetRealityLevelInfo(c.level);
        ASSERT_NE(row, nullptr) << c.letter << c.level;
        EXPECT_EQ(row->level, c.row) << c.letter << c.level;
    }
}

TEST_F(MapDataTest, AMissingLevelFallsBackToAStandInAndThenFails) {
    // Each fallback level has its own number as shots. Which one is picked is not fixed, so the
    // test accepts all three.
    for (const int level : MapData::FallbackLevels) Store(std::to_string(level), Level(level, level));
    int real = 0;
    const int shots = LoadedShots(11, &real);
    EXPECT_TRUE(shots == 500 || shots == 520 || shots == 620) << shots;
    // The reported number stays the requested one, although the content comes from another file.
    EXPECT_EQ(real, 11);
    EXPECT_TRUE(log_.Contains("no level file '11'"));

    // An empty file counts as missing.
    StoreText("18", "");
    EXPECT_FALSE(MapData().IsExitLevel("18"));
    EXPECT_NE(LoadedShots(18), -1);

    // The stand-ins gone too (a bundle that has none of them): the load fails, naming the file.
    platform::AssetBundle empty(resources_.Folder("empty"), "empty levels");
    services_.LevelBundle = [&] { return &empty; };
    Apply();
    // Earlier loads in this test have already written warnings, which must not satisfy the check
    // below.
    log_.Clear();
    MapData map;
    EXPECT_FALSE(map.LoadDataNew(11, real));
    EXPECT_TRUE(log_.Contains("level 11 cannot be loaded: the stand-in level file '"));
}

TEST_F(MapDataTest, ADamagedLevelFileIsNamedInTheLogAndTheStandInPlays) {
    for (const int level : MapData::FallbackLevels)
        Store(std::to_string(level), damaged_levels::Sound(level));
    // Levels above 1000 would otherwise be cycled back into 7 to 12, and the damaged files would
    // not be opened.
    services_.SkipLevelLoop = [] { return true; };
    Apply();
    const auto isStandIn = [](int number) { return number == 500 || number == 520 || number == 620; };
    int level = 1000;  // a file of its own per case: the bundle reads each name once
    for (const damaged_levels::Damage& damage : damaged_levels::All(7)) {
        ++level;
        // The damaged bytes are already scrambled, so they are written directly; StoreText would
        // scramble them a second time.
        FixtureResources::WriteFile(folder_ / (std::to_string(level) + ".bytes"), damage.scrambled);
        log_.Clear();
        MapData map;
        int real = 0;
        ASSERT_TRUE(map.LoadDataNew(level, real)) << damage.kind;
        // Progress counts for the requested level even when a fallback is played, so only
        // currentInfo.L tells which content was loaded.
        EXPECT_EQ(real, level) << damage.kind;
        // Never an empty board without an end: bubbles to clear and shots to clear them with.
        EXPECT_FALSE(map.BubbleData.empty()) << damage.kind;
        EXPECT_GE(GlobalData::Instance().RemainBubbleShoot(), 1) << damage.kind;
        // Damage falls into two groups. A refused file must be named in the log and replaced by a
        // fallback level. A file that is still usable keeps its own number, 7, and must load
        // without a log line.
        if (damage.refused) {
            EXPECT_TRUE(isStandIn(map.currentInfo.L)) << damage.kind << ": level " << map.currentInfo.L;
            EXPECT_TRUE(log_.Contains("level file '" + std::to_string(level) + "'")) << damage.kind;
            EXPECT_TRUE(log_.Contains("level " + std::to_string(level) + " plays the stand-in level"))
                << damage.kind;
        } else {
            EXPECT_EQ(map.currentInfo.L, 7) << damage.kind;
            EXPECT_TRUE(log_.Lines().empty()) << damage.kind << ": " << log_.Lines().front();
        }
        // Only a short, printable excerpt of the damage reaches the log.
        for (const std::string& line : log_.Lines()) {
            EXPECT_LE(line.size(), 400u) << damage.kind;
            // The accepted range is printable ASCII, so control characters and raw bytes from a
            // broken file may not appear in a log line.
            EXPECT_TRUE(std::ranges::all_of(line, [](char c) { return c >= 0x20 && c < 0x7f; }))
                << damage.kind << ": " << line;
        }
    }
}

TEST_F(MapDataTest, ADamagedStrategyFileFallsBackToThePlainNumberFirst) {
    // The JSON breaks off in the middle of the tile list. The plain file 5 still holds the same
    // level, so it is tried before any fallback level, and the log must not mention one.
    StoreText("5-D", "{\"Tiles\": [[");
    Store("5", Level(5, 3));
    services_.StrategyLetter = [] { return std::string("D"); };
    Apply();
    EXPECT_EQ(LoadedShots(5), 3);
    EXPECT_TRUE(log_.Contains("level file '5-D' cannot be read"));
    EXPECT_FALSE(log_.Contains("stand-in"));
}

TEST_F(MapDataTest, WithoutABundleLevelsComeFromTheResourcesAndNoVariantExists) {
    FixtureResources::WriteFile(resources_.Folder("Resources") / "12.bytes",
                                Scrambled(platform::ToJsonText(Level(12, 8))));
    // This variant lies in the level folder, which is out of reach without a bundle. Getting 8
    // shots rather than 2 proves that it was not consulted.
    Store("12-D", Level(12, 2));
    services_.LevelBundle = [] { return nullptr; };
    services_.StrategyLetter = [] { return std::string("D"); };
    Apply();
    // Existence is asked of the bundle alone here: the answer is no, even though the load below
    // finds the same name in the resources.
    EXPECT_FALSE(MapData().IsExitLevel("12"));
    EXPECT_EQ(LoadedShots(12), 8);
}

TEST_F(MapDataTest, EditorModeReadsTheDataFolder) {
    // A decoy in the bundle: 3 shots would mean the editor folder was passed over.
    Store("12", Level(12, 3));
    platform::Engine engine;
    const std::filesystem::path folder = engine.dataDir() / "LevelEditor" / "LevelInfos" / "Jsons";
    // Files in the editor folder end in .json but hold the same scrambled text as those in the
    // bundle.
    FixtureResources::WriteFile(folder / "12.json", Scrambled(platform::ToJsonText(Level(12, 9))));
    FixtureResources::WriteFile(folder / "12-D.json", Scrambled(platform::ToJsonText(Level(12, 10))));
    services_.StrategyLetter = [] { return std::string("D"); };
    // Either switch is enough by itself, so each round turns on exactly one of them. Strategy
    // variants work in this folder too, hence the 10 shots of 12-D.
    for (const bool editor : {true, false}) {
        services_.IsLoadLevel = [editor] { return editor; };
        services_.IsLoadLocalRes = [editor] { return !editor; };
        Apply();
        EXPECT_TRUE(MapData().IsExitLevel("12-D"));
        EXPECT_FALSE(MapData().IsExitLevel("13"));
        EXPECT_EQ(LoadedShots(12), 10);
    }
}

TEST_F(MapDataTest, StarTargetsAreComputedFromTheConstantsOrTakenFromTheStarTable) {
    const auto stars = [&](int level) {
        MapData map;
        int real = 0;
        // EXPECT is needed here because a failing ASSERT returns without a value, which a lambda
        // with a result does not allow.
        EXPECT_TRUE(map.LoadDataNew(level, real)) << level;
        return StarScores{GlobalData::StarTargets, GlobalData::maxiNum};
    };
    Store("7", Level(7, 20));
    // The file name and its L differ on purpose, to show which of the two numbers a lookup goes
    // by. No factor row exists for this level, so its total stays at 1080.
    Store("8", Level(12, 20));
    // 1.5 x (40 x 2 bubbles + 1000) = 1620; then 0.3, 0.55 and 0.8 of it.
    EXPECT_EQ(stars(7), (StarScores{{486, 891, 1296}, 1620}));
    EXPECT_EQ(stars(8), (StarScores{{324, 594, 864}, 1080}));

    // With the switch off, the targets come from the star table, and the top score is a quarter
    // above the third star: 40 gives 50 and 1000 gives 1250.
    services_.ScoreSwitch = [] { return false; };
    Apply();
    EXPECT_EQ(stars(8), (StarScores{{10, 20, 40}, 50}));        // the file's own L: 12
    EXPECT_EQ(stars(7), (StarScores{{100, 200, 1000}, 1250}));  // no row 7: row 1

    services_.ScoreSwitch = {};
    // A gold level uses the star table even though the score switch is back at its default. It has
    // no row there, so row 1 applies, and the factor of level 7 plays no part.
    services_.GoldLevelId = [] { return std::optional<int>(100001); };
    Store("100001", Level(100001, 30));
    Apply();
    EXPECT_EQ(stars(7), (StarScores{{100, 200, 1000}, 1250}));
    EXPECT_TRUE(log_.Lines().empty()) << log_.Lines().front();
}

TEST_F(MapDataTest, AMissingConstantRowFallsBackToTheStarTable) {
    FixtureResources other;  // a fresh resource cache
    other.Write("Data/ConstConfigInfoConfig", R"({"datas": [{"Id": 1, "Parameter": 40}]})");
    // Only the constants are loaded again. The star table keeps the fixture's rows, which is why
    // level 12 can still fall back to 10, 20 and 40.
    ConstConfigInfoConfig::Init();
    Store("12", Level(12, 20));
    MapData map;
    int real = 0;
    ASSERT_TRUE(map.LoadDataNew(12, real));
    EXPECT_EQ((StarScores{GlobalData::StarTargets, GlobalData::maxiNum}), (StarScores{{10, 20, 40}, 50}));
    // Row 1 is present, so the first row that cannot be found is 2, and the log names it.
    EXPECT_TRUE(log_.Contains("ConstConfigInfoConfig has no row 2"));
}

}  // namespace
