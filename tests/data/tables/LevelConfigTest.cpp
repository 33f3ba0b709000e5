/*
 * Checks which of three level tables a strategy type selects and which store each table is read
 * from. A test arranges its files, hands over a bundle if it needs one and calls Init; Get then
 * finds a row and also makes its table the one that Version, Datas and Config answer from. That
 * selection and the source are process-wide, so the fixture clears the source around each test.
 */
#include "data/tables/LevelConfig.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "tests/data/FixtureResources.h"

namespace {

// The version text and the step both tell which file was read. Level 7 sits at index 1, and level
// 3 has no row.
std::string LevelFile(const std::string& version, int step) {
    return R"({"version": ")" + version + R"(", "datas": [{"level": 1, "step": 20}, {"level": 7, "step": )" +
           std::to_string(step) + "}]}";
}

// Built-in files with 30, 31 and 32 shots for level 7, and a level bundle folder beside them.
class LevelConfigTest : public ::testing::Test {
  protected:
    LevelConfigTest() : bundle_(resources_.Folder("levels"), "AssetBundle levels") {
        resources_.Write("Data/LevelConfig", LevelFile("base", 30));
        resources_.Write("Data/LevelConfig-D", LevelFile("D", 31));
        resources_.Write("Data/LevelConfig-E", LevelFile("E", 32));
        LevelConfig::SetSource({});
    }
    // The source's lambdas may hold `this`, so they are dropped here, before bundle_ is destroyed.
    ~LevelConfigTest() override { LevelConfig::SetSource({}); }

    void PutInBundle(const std::string& name, const std::string& text) {
        FixtureResources::WriteFile(bundle_.directory() / (name + ".json"), text);
    }
    void UseBundle(bool forceLocal = false) {
        LevelConfig::SetSource({[forceLocal] { return forceLocal; }, [this] { return &bundle_; }});
    }

    // Must stay ahead of bundle_, whose constructor takes a folder from it.
    FixtureResources resources_;
    platform::AssetBundle bundle_;
};

TEST_F(LevelConfigTest, GetSelectsTheVariantThatLaterReadsAnswerFrom) {
    LevelConfig::Init();

    const LevelConfig* row = LevelConfig::Get(7, 4);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->step, 31);
    EXPECT_EQ(LevelConfig::Version(), "D");
    EXPECT_EQ(LevelConfig::Datas()[1].step, 31);

    ASSERT_NE(LevelConfig::Get(7, 1), nullptr);
    EXPECT_EQ(LevelConfig::Version(), "base");
    EXPECT_EQ(LevelConfig::Get(7, 5)->step, 32);
    EXPECT_EQ(LevelConfig::Config().version, "E");
}

TEST_F(LevelConfigTest, EveryOtherStrategyTypeReadsTheBaseFile) {
    LevelConfig::Init();
    // Types 4 and 5 are left out because they have files of their own.
    for (const int sType : {0, 1, 2, 3, 6, -1}) {
        ASSERT_NE(LevelConfig::Get(7, sType), nullptr) << sType;
        EXPECT_EQ(LevelConfig::Version(), "base") << sType;
    }
}

TEST_F(LevelConfigTest, ALevelWithoutARowIsNone) {
    LevelConfig::Init();
    EXPECT_EQ(LevelConfig::Get(3, 1), nullptr);
    EXPECT_EQ(LevelConfig::Get(3, 4), nullptr);
}

TEST_F(LevelConfigTest, TheBundleWinsAndAFileItLacksComesFromTheResources) {
    PutInBundle("LevelConfig", LevelFile("bundle base", 40));
    PutInBundle("LevelConfig-D", LevelFile("bundle D", 41));
    UseBundle();
    LevelConfig::Init();

    EXPECT_EQ(LevelConfig::Get(7, 1)->step, 40);
    EXPECT_EQ(LevelConfig::Get(7, 4)->step, 41);
    // The fallback works file by file: E is not in the bundle, so its built-in 32 answers although
    // the other two tables came from the bundle.
    EXPECT_EQ(LevelConfig::Get(7, 5)->step, 32);
    EXPECT_EQ(LevelConfig::Version(), "E");
}

TEST_F(LevelConfigTest, ForcingLocalResourcesPassesTheBundleBy) {
    PutInBundle("LevelConfig", LevelFile("bundle base", 40));
    UseBundle(true);
    LevelConfig::Init();

    EXPECT_EQ(LevelConfig::Get(7, 1)->step, 30);
}

TEST_F(LevelConfigTest, AFileMissingEverywhereGivesAnEmptyVariantAndAnError) {
    std::filesystem::remove(resources_.Folder("Resources") / "Data" / "LevelConfig-E.json");
    UseBundle();
    platform::LogCapture log;

    LevelConfig::Init();

    EXPECT_EQ(LevelConfig::Get(7, 5), nullptr);
    // The failed Get still selected E, so Datas shows that empty table and not an earlier one.
    EXPECT_TRUE(LevelConfig::Datas().empty());
    EXPECT_TRUE(log.Contains("\"LevelConfig-E\" is missing"));
    EXPECT_EQ(LevelConfig::Get(7, 4)->step, 31);
}

TEST_F(LevelConfigTest, AMalformedBundleFileIsReportedAndNotReplacedByTheResource) {
    // Valid JSON whose level has the wrong type, so the file is found but cannot be read as rows.
    PutInBundle("LevelConfig-D", R"({"datas": [{"level": true}]})");
    UseBundle();
    platform::LogCapture log;

    LevelConfig::Init();

    EXPECT_TRUE(log.Contains("\"LevelConfig-D\" is malformed"));
    EXPECT_EQ(LevelConfig::Get(7, 4), nullptr);
}

}  // namespace
