// Loads every level file of the shipped level bundle and checks the set against the level tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "board/GlobalData.h"
#include "board/LevelValidator.h"
#include "board/MapData.h"
#include "data/backend/SysConfigMgr.h"
#include "data/tables/ConstConfigInfoConfig.h"
#include "data/tables/DailyChallengeConfig.h"
#include "data/tables/FractionConfig.h"
#include "data/tables/GuideConfig.h"
#include "data/tables/LevelConfig.h"
#include "data/tables/LevelinformationConfig.h"
#include "framework/core/Singleton.h"
#include "platform/core/Log.h"
#include "platform/data/AssetBundle.h"
#include "platform/data/AssetPaths.h"
#include "platform/loop/Engine.h"

namespace {

// The first main level that shows each bubble kind. Those with a bubble tutorial are checked against
// GuideConfig below; the others first appear on levels without a tutorial.
const std::map<std::string, int> kIntroductions = {
    {"metal", 7},         {"chain", 9},         {"two-colour", 12}, {"diamond", 14},   {"black hole", 16},
    {"dye", 18},          {"double chain", 20}, {"slime", 23},      {"lightning", 26}, {"water", 29},
    {"changer", 32},      {"ice", 35},          {"sniper", 38},     {"gold", 40},      {"puffer fish", 42},
    {"second cover", 44}, {"plane", 46},        {"mystery", 48},    {"spider", 50},    {"bomb", 52},
    {"mirror", 54},       {"machine", 56},
};

// The kinds of the bubble tutorials, by BubbleConfig id.
const std::map<int, std::string> kTutorialKinds = {
    {5, "metal"},         {6, "diamond"}, {7, "two-colour"}, {8, "chain"},      {9, "black hole"},
    {10, "double chain"}, {11, "slime"},  {12, "water"},     {13, "ice"},       {14, "sniper"},
    {15, "puffer fish"},  {16, "dye"},    {17, "changer"},   {18, "lightning"}, {19, "plane"},
};

// Maps a cell record to the bubble kind it counts as, and the order of the tests decides. A second
// cover wins over everything, so such a record is never counted under its id. Between 101 and 999
// the last two digits choose: 203 leaves 3 and is two-colour, 307 leaves 7 and is a chain. A
// remainder above 14 makes kCovers.at throw, which fails the test.
std::string KindOf(const CellRecord& record) {
    static const std::map<int, std::string> kCovers = {{7, "chain"},    {8, "double chain"}, {9, "slime"},
                                                       {10, "water"},   {11, "ice"},         {12, "plane"},
                                                       {13, "mystery"}, {14, "spider"}};
    // Ids 20 and 21 share one name, so whichever comes first on the levels sets the level for
    // gold.
    static const std::map<int, std::string> kSpecials = {
        {17, "metal"},     {18, "diamond"}, {19, "black hole"},  {20, "gold"},
        {21, "gold"},      {22, "bomb"},    {37, "puffer fish"}, {38, "changer"},
        {39, "lightning"}, {40, "mirror"},  {41, "machine"}};
    const int id = record.id;
    if (record.cover2 > 0) return "second cover";
    if (id >= 1 && id <= 6) return "plain";
    if (id >= 11 && id <= 16) return "sniper";
    if (id >= 31 && id <= 36) return "dye";
    if (id > 100 && id < 1000) return id % 100 <= 6 ? "two-colour" : kCovers.at(id % 100);
    const auto special = kSpecials.find(id);
    // An id without a name still gets its own text, such as "id 23". It then becomes an extra key
    // in the table of first appearances, and the failed comparison prints the id.
    return special == kSpecials.end() ? "id " + std::to_string(id) : special->second;
}

// Gives each test freshly initialised tables and the opened level bundle. SysConfigMgr must be
// initialised before the folder is built, because the channel of the current configuration is part
// of the path. A bundle that fails to open is not reported here; the tests that depend on it
// assert.
class ShippedLevels : public ::testing::Test {
  protected:
    ShippedLevels() {
        SysConfigMgr::Init();
        LevelConfig::SetSource({});
        LevelConfig::Init();
        FractionConfig::Init();
        ConstConfigInfoConfig::Init();
        LevelinformationConfig::Init();
        folder_ = platform::StreamingAssetsPath() / "AssetBundles" / SysConfigMgr::CurrentConfig().channel /
                  "levels";
        bundle_ = platform::AssetBundle::LoadFromFile(folder_);
    }
    // Load leaves services behind whose bundle lambda captures this fixture. They are cleared
    // here, in the destructor body, while bundle_ still exists.
    ~ShippedLevels() override {
        MapData::SetServices({});
        ResetSingletons();
    }

    // Returns the file names without their extension, "12-D" for "12-D.bytes", and passes over
    // other files in the folder. Directory order is unspecified, so the sort keeps runs
    // repeatable; it sorts as text, which puts "10" before "2".
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
            if (entry.path().extension() == ".bytes") names.push_back(entry.path().stem().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // Loads a file through the name rule its name belongs to: a strategy letter for the variants, the
    // level table for the main levels, the number as it is for the rest.
    std::optional<MapData> Load(const std::string& name) {
        const bool variant = name.ends_with("-D") || name.ends_with("-E");
        // stoi stops at the first character that is not a digit, so "12-D" gives 12. A .bytes file
        // whose name does not start with a number makes it throw.
        const int number = std::stoi(name);
        MapData::Services services;
        services.LevelBundle = [this] { return bundle_.get(); };
        // The letter is copied into the lambda because the services stay installed after Load
        // returns, when the caller's name may be gone.
        services.StrategyLetter = [variant, letter = name.substr(name.size() - 1)] {
            return variant ? letter : std::string("A");
        };
        // The table size is read when the loader asks, not here, so it follows the table that is
        // current at that moment. A number such as 100001 lies beyond the rows and is taken as it
        // is.
        services.SkipLevelLoop = [number] { return number > static_cast<int>(LevelConfig::Datas().size()); };
        MapData::SetServices(services);
        MapData map;
        int real = 0;
        // Succeeding is not enough: the loader reports the level it really took, and the data
        // carries its own number. Both must equal the requested one, or a substituted level would
        // pass for the file under test.
        if (!map.LoadDataNew(number, real) || real != number || map.currentInfo.L != number)
            return std::nullopt;
        return map;
    }

    // Declared first, so the engine exists before the constructor body runs and is destroyed after
    // the bundle.
    platform::Engine engine_;
    std::filesystem::path folder_;
    std::shared_ptr<platform::AssetBundle> bundle_;
};

TEST_F(ShippedLevels, EveryLevelLoadsAndKeepsTheLevelRules) {
    ASSERT_NE(bundle_, nullptr);
    platform::LogCapture log;
    const std::vector<std::string> names = Names();
    // Sixty levels in three variants make 180 files at least. Without this floor an almost empty
    // folder would pass the loop.
    ASSERT_GE(names.size(), 60u * 3);
    for (const std::string& name : names) {
        const std::optional<MapData> map = Load(name);
        ASSERT_TRUE(map) << name;
        EXPECT_EQ(LevelValidator::CheckForRelease(map->currentInfo), std::vector<LevelProblem>{}) << name;
        std::size_t tiles = 0;
        // Counts the tiles that are present in the grid; each of them has to end up as one record
        // in BubbleData.
        for (const auto& row : *map->currentInfo.Tiles)
            tiles += std::count_if(row.begin(), row.end(), [](auto& t) { return t.has_value(); });
        EXPECT_EQ(map->BubbleData.size(), tiles) << name << ": a cell was left empty";
        EXPECT_GT(GlobalData::maxiNum, 0) << name;
    }
    // The streamed text is evaluated only when the check fails, and then the log has at least one
    // line, so front() is valid.
    EXPECT_FALSE(log.Contains("map data error")) << log.Lines().front();
    EXPECT_FALSE(log.Contains("MapData:")) << log.Lines().front();
}

// With no services of its own the loader reads the level bundle that the player state opens.
TEST_F(ShippedLevels, TheGameFindsThemThroughThePlayerState) {
    MapData::SetServices({});
    MapData map;
    int real = 0;
    ASSERT_TRUE(map.LoadDataNew(1, real));
    EXPECT_EQ(map.currentInfo.L, 1);
    EXPECT_EQ(map.BubbleTileInfos, (std::vector<int>{3, 3, 1}));
}

TEST_F(ShippedLevels, TheSetMatchesTheLevelTables) {
    const std::vector<std::string> names = Names();
    const std::set<std::string> files(names.begin(), names.end());
    for (const auto& [suffix, sType] : {std::pair{"", 1}, {"-D", 4}, {"-E", 5}}) {
        // The result is dropped; the call is there for its effect on Datas(), which is read below
        // as the table of this sType. It has to come before the size check and the loop.
        LevelConfig::Get(1, sType);
        ASSERT_GE(LevelConfig::Datas().size(), 60u);
        for (const LevelConfig& row : LevelConfig::Datas()) {
            const std::string name = std::to_string(row.level) + suffix;
            ASSERT_TRUE(files.contains(name)) << name;
            const std::optional<MapData> map = Load(name);
            ASSERT_TRUE(map) << name;
            EXPECT_EQ(map->currentInfo.NB, row.step) << name;
            EXPECT_EQ(map->currentInfo.IsD, row.difficult == 1) << name;
        }
    }
    for (const int level : MapData::FallbackLevels)
        EXPECT_TRUE(files.contains(std::to_string(level))) << level;
    // Stages count from 1 and the last one is included. A stage with no list or an empty one stops
    // the test, as the loop over its levels would otherwise check nothing.
    for (int stage = 1; stage <= DailyChallengeConfig::GetMaxLevel(); ++stage) {
        float time = 0;
        const std::optional<std::vector<int>> levels = DailyChallengeConfig::GetLevelsById(stage, time);
        ASSERT_TRUE(levels && !levels->empty()) << stage;
        for (const int level : *levels) EXPECT_TRUE(files.contains(std::to_string(level))) << level;
    }
    // One gold bubble per level is enough. A gold bubble under a second cover does not count,
    // since KindOf names the cover first.
    for (int level = 100001; level <= 100005; ++level) {
        const std::optional<MapData> gold = Load(std::to_string(level));
        ASSERT_TRUE(gold) << level;
        EXPECT_TRUE(std::any_of(gold->BubbleData.begin(), gold->BubbleData.end(),
                                [](const CellRecord& record) { return KindOf(record) == "gold"; }))
            << level;
    }
}

TEST_F(ShippedLevels, EachBubbleKindFirstAppearsAtItsLevelInEveryVariant) {
    for (const std::string suffix : {"", "-D", "-E"}) {
        std::map<std::string, int> first;
        for (int level = 1; level <= 60; ++level) {
            const std::optional<MapData> map = Load(std::to_string(level) + suffix);
            ASSERT_TRUE(map) << level << suffix;
            // emplace keeps an existing entry, so with levels visited in rising order the first
            // one stays: metal seen on 7 and again on 9 remains 7.
            for (const CellRecord& record : map->BubbleData) first.emplace(KindOf(record), level);
        }
        // Plain bubbles have no entry in kIntroductions. The maps are then compared whole, so a
        // kind that is missing, early, late or unknown fails alike.
        first.erase("plain");
        EXPECT_EQ(first, kIntroductions) << "variant '" << suffix << "'";
    }
}

TEST_F(ShippedLevels, EachBubbleTutorialRunsWhereItsKindFirstAppears) {
    GuideConfig::Init();
    int tutorials = 0;
    for (const GuideConfig& row : GuideConfig::Datas()) {
        // Types 5 to 19 are the bubble tutorials, fifteen values for the fifteen entries of
        // kTutorialKinds. The count at the end catches a table that has lost rows, which the loop
        // alone would accept.
        if (row.GuideType < 5 || row.GuideType > 19) continue;
        ++tutorials;
        ASSERT_TRUE(kTutorialKinds.contains(row.BubbleId)) << row.Id;
        EXPECT_EQ(kIntroductions.at(kTutorialKinds.at(row.BubbleId)), row.Level) << "tutorial " << row.Id;
    }
    EXPECT_EQ(tutorials, static_cast<int>(kTutorialKinds.size()));
}

TEST_F(ShippedLevels, TheCurveRises) {
    // Measures a level by its NB, its number of distinct plain colours and its height in rows.
    // Only bare ids 1 to 6 add a colour; a coloured bubble inside a cover, such as 107, does not.
    const auto measure = [&](int level) {
        const std::optional<MapData> map = Load(std::to_string(level));
        std::set<int> colours;
        for (const CellRecord& record : map->BubbleData) {
            if (record.id >= 1 && record.id <= 6) colours.insert(record.id);
        }
        return std::tuple{map->currentInfo.NB, static_cast<int>(colours.size()), map->MapSizeY};
    };
    const auto [shots1, colours1, rows1] = measure(1);
    const auto [shots30, colours30, rows30] = measure(30);
    const auto [shots60, colours60, rows60] = measure(60);
    // Each step must rise strictly, so equal values fail. Only levels 1, 30 and 60 are compared,
    // and levels between them may dip.
    EXPECT_LT(shots1, shots30);
    EXPECT_LT(shots30, shots60);
    EXPECT_LT(colours1, colours30);
    EXPECT_LT(colours30, colours60);
    EXPECT_LT(rows1, rows30);
    EXPECT_LT(rows30, rows60);
}

}  // namespace
