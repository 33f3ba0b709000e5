/*
 * Exercises the board through the services that BoardServices::Install connects, with level files,
 * tables and effects written by the test itself. The fixture writes and loads the tables first and
 * installs the services last. Store then writes level files that differ in their shot count,
 * Remote replaces the remote configuration, and LoadedShots loads a level and reports the count,
 * which tells which file was picked. Loading also leaves rewards and star targets in GlobalData,
 * which the tests read afterwards.
 */
#include "board/BoardServices.h"

#include <gtest/gtest.h>

#include <string>

#include "board/BoardSource.h"
#include "board/GameSetting.h"
#include "board/GlobalData.h"
#include "board/MapData.h"
#include "data/FixtureResources.h"
#include "data/backend/CommHttpManager.h"
#include "data/player/DataManager.h"
#include "data/tables/AesSimple.h"
#include "data/tables/ConstConfigInfoConfig.h"
#include "data/tables/FractionConfig.h"
#include "data/tables/LevelConfig.h"
#include "data/tables/LevelinformationConfig.h"
#include "framework/core/PoolMgr.h"
#include "tests/board/BoardFixture.h"

namespace {

// The rest of a one-bubble top row: a row holds 11 cells.
constexpr const char* kTenEmptyCells = ", null, null, null, null, null, null, null, null, null, null";

// The installed board on a test engine: level files in the editor folder of the engine's data folder,
// the tables and the effect list as test resources.
class BoardServicesTest : public ::testing::Test {
  protected:
    BoardServicesTest() {
        // Twenty rows that hold nothing but their level number, joined as {"level": 1},{"level":
        // 2} and so on; the three level tables share them.
        std::string rows;
        for (int level = 1; level <= 20; ++level)
            rows += (level > 1 ? "," : "") + std::string(R"({"level": )") + std::to_string(level) + "}";
        for (const char* table : {"Data/LevelConfig", "Data/LevelConfig-D", "Data/LevelConfig-E"})
            resources_.Write(table, R"({"datas": [)" + rows + "]}");
        resources_.Write("Data/FractionConfig",
                         R"({"datas": [{"Id": 1, "star1": 100, "star2": 200, "star3": 1000}]})");
        resources_.Write("Data/ConstConfigInfoConfig",
                         R"({"datas": [{"Id": 1, "Parameter": 40}, {"Id": 2, "Parameter": 1000},
                            {"Id": 3, "Parameter": 0.3}, {"Id": 4, "Parameter": 0.55}, {"Id": 5, "Parameter": 0.8}]})");
        resources_.Write("Data/LevelinformationConfig", R"({"datas": []})");
        // "Drop" is listed twice: the first entry counts.
        resources_.Write("Data/EffectList", R"({"pss": [{"name": "Drop", "ps": "Effect/DropFx"},
                                                        {"name": "Drop", "ps": "Effect/OtherFx"}]})");
        resources_.Write("Effect/DropFx", R"({"name": "EFF_Drop"})");
        resources_.Write("Effect/OtherFx", R"({"name": "EFF_Other"})");
        LevelConfig::SetSource({});
        // Each Init reads its table, so the resources above have to be written before this loop.
        for (auto init : {&LevelConfig::Init, &FractionConfig::Init, &ConstConfigInfoConfig::Init,
                          &LevelinformationConfig::Init})
            init();
        // The constructor of BoardFixture resets this flag to false, so it has to be set here in
        // the body, after the members are built.
        GlobalData::isLoadLevel = true;  // the level files come from the editor folder
        BoardServices::Install();
    }
    // The body runs before the members are destroyed, so these sources are emptied while the
    // engine still exists. BoardFixture empties BoardSource itself when it goes.
    ~BoardServicesTest() override {
        MapData::SetServices({});
        PoolMgr::SetEffectSource({});
        LevelConfig::SetSource({});
    }

    // A level file whose shots tell it apart from the others.
    void Store(const std::string& name, int shots, const std::string& more = "") {
        // The extra text lands straight after the shot count, so it must begin with a comma: shots
        // 9 with , "CR": 2 gives "NB": 9, "CR": 2, "Tiles" and so on. The single row is one bubble
        // plus ten nulls, 11 cells.
        const std::string json = R"({"L": 1, "R": 1, "NB": )" + std::to_string(shots) + more +
                                 R"(, "Tiles": [[{"T": 1, "B": -1, "BF": -1})" + std::string(kTenEmptyCells) +
                                 "]]}";
        // The file holds shifted text rather than plain JSON, using the negative of the level
        // shift.
        FixtureResources::WriteFile(
            fixture_.engine.dataDir() / "LevelEditor" / "LevelInfos" / "Jsons" / (name + ".json"),
            AesSimple::jiemi(json, -MapData::LevelTextShift));
    }
    // Uses a new MapData for each load, so nothing carries over in the map itself. A failed load
    // gives -1, which no stored file uses as its shot count.
    static int LoadedShots(int level) {
        MapData map;
        int real = 0;
        return map.LoadDataNew(level, real) ? map.currentInfo.NB : -1;
    }
    // Replaces the whole configuration, not single fields. The level list is fixed at 12, so the
    // program switch can affect level 12 but leaves 13 alone.
    static void Remote(const std::string& letter, bool program = false, bool score = true) {
        CommConfigBean config;
        config.generatetype = letter;
        config.levelset.levelprogram = program;
        config.levelset.level = {12};
        config.score = score;
        DataManager::SetCommConfig(config);
    }

    FixtureResources resources_;
    BoardFixture fixture_;
};

TEST_F(BoardServicesTest, TheRemoteConfigurationChoosesTheLevelFile) {
    Store("12", 3);
    Store("12-E", 1);
    Store("13-D", 2);
    Store("13", 4);
    Store("-12", 5);
    // Letter E has no file for level 13 and falls back to 13-D, hence 2 shots. With the program
    // on, letter A takes -12 for level 12 (5 shots) but the plain file for 13 (4 shots), while
    // letter E keeps its own 12-E (1 shot).
    const struct {
        const char* letter;
        bool program;
        int level;
        int shots;
    } cases[] = {
        {"A", false, 12, 3}, {"E", false, 12, 1}, {"E", false, 13, 2}, {"D", false, 13, 2},
        {"A", true, 12, 5},  {"A", true, 13, 4},  {"E", true, 12, 1},
    };
    for (const auto& c : cases) {
        Remote(c.letter, c.program);
        EXPECT_EQ(LoadedShots(c.level), c.shots)
            << c.letter << " program " << c.program << " level " << c.level;
    }
}

TEST_F(BoardServicesTest, TheTuningCyclesLevelsAndPaysTheRewardAndTheScoreSwitchPicksTheStars) {
    // The CR value decides who sets the reward: 0 leaves it to GameSetting, as in files 7 and 13,
    // while the 2 in file 9 gives 20.
    Store("7", 7, R"(, "CR": 0)");
    Store("9", 9, R"(, "CR": 2)");
    Store("13", 13, R"(, "CR": 0)");
    GameSetting::Ins().CycleStart = 12;
    GameSetting::Ins().CoinReward = 5;
    EXPECT_EQ(LoadedShots(13), 13);  // the defaults 12 and 12: 13 stays 13
    EXPECT_EQ(GlobalData::CoinReward, 5);

    // Both levels now load the file six below their own number. File 7 has no reward of its own,
    // so the new setting 8 shows up there.
    GameSetting::Ins().CycleStart = 6;  // 13 now stands for 7, 15 for 9
    GameSetting::Ins().CoinReward = 8;
    EXPECT_EQ(LoadedShots(13), 7);
    EXPECT_EQ(GlobalData::CoinReward, 8);
    EXPECT_EQ(LoadedShots(15), 9);
    EXPECT_EQ(GlobalData::CoinReward, 20);  // the file's own reward wins

    // One bubble: 40 + 1000 = 1040 from the constants; the star table's row 1 with the switch off.
    EXPECT_EQ(GlobalData::maxiNum, 1040);
    Remote("A", false, false);
    // The targets are set during a load, so the changed switch shows only after loading again. The
    // maximum then becomes 1250, a quarter above the third target of 1000.
    LoadedShots(15);
    EXPECT_EQ(GlobalData::StarTargets, (std::array<int, 3>{100, 200, 1000}));
    EXPECT_EQ(GlobalData::maxiNum, 1250);
}

TEST_F(BoardServicesTest, TheLowerLayersReadTheBoardsTicketPriceEffectsAndSavedRecord) {
    // Two tickets at 250 cost 500, which leaves 500 of the 1000 gold.
    GameSetting::Ins().ticketCast = 250;
    DataManager::SetGold(1000, false);
    int bought = 0;
    DataManager::BuyTicketsByGold(2, [&] { ++bought; }, {});
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(DataManager::GetGold(), 500);

    // Objects are taken and not given back, so the loop ends when the pool runs dry and the count
    // equals what was preloaded. They are asked for by the template's own name, EFF_Drop, not by
    // the list name Drop.
    PoolMgr::Instance().Preloading();
    int pooled = 0;
    while (PoolMgr::Instance().GetObj("EFF_Drop")) ++pooled;
    EXPECT_EQ(pooled, PoolMgr::kPreloadCount);
    EXPECT_EQ(PoolMgr::Instance().GetObj("EFF_Other"), nullptr);

    // The record changes after the services were installed, so the source has to read the live
    // record and not a copy made at install time.
    CommHttpManager::GetUserInfo().CurrentLevel = 9;
    EXPECT_EQ(BoardSource::Current().GetUserInfo().CurrentLevel, 9);
}

}  // namespace
