/*
 * Checks which level table answers a lookup when there is a base variant, a D and an E variant,
 * and an optional bundle in front of the resources. The fixture serves the resource texts from
 * memory, and each text gives level 7 its own step, so the step alone tells where a row came from.
 * The tables are static state: a test that changes the texts or the source has to call Init before
 * its lookups, and each Get also moves the selection that Version, Datas and Config read.
 */
#include "data/LevelConfig.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "FakeConfigText.h"
#include "platform/core/Log.h"

namespace {

// LevelFile("D", 31) gives version "D" with level 1 at step 20 and level 7 at step 31; level 3 has
// no row.
std::string LevelFile(const std::string& version, int step) {
    return R"({"version": ")" + version + R"(", "datas": [{"level": 1, "step": 20}, {"level": 7, "step": )" +
           std::to_string(step) + "}]}";
}

class LevelConfigTest : public ::testing::Test {
  protected:
    LevelConfigTest() {
        fake_.texts["Data/LevelConfig"] = LevelFile("base", 30);
        fake_.texts["Data/LevelConfig-D"] = LevelFile("D", 31);
        fake_.texts["Data/LevelConfig-E"] = LevelFile("E", 32);
        // An earlier test may have left a bundle or another variant behind. The source is cleared
        // before Init reads the texts, and the final Get selects the base variant again.
        LevelConfig::SetSource({});
        LevelConfig::Init();
        LevelConfig::Get(1, 0);
    }
    ~LevelConfigTest() override { LevelConfig::SetSource({}); }

    // A level bundle holding these texts by asset name.
    static LevelConfig::Source Bundle(std::map<std::string, std::string> assets, bool forceLocal = false) {
        // The map is captured by value because the source is used after this function has
        // returned. Asset names come without the "Data/" prefix of the resource paths.
        return {[forceLocal] { return forceLocal; },
                [assets](const std::string& name) -> std::optional<std::string> {
                    const auto it = assets.find(name);
                    if (it == assets.end()) return std::nullopt;
                    return it->second;
                }};
    }

    FakeConfigText fake_;
};

TEST_F(LevelConfigTest, GetSelectsTheVariantThatLaterReadsAnswerFrom) {
    const LevelConfig* row = LevelConfig::Get(7, 4);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->step, 31);
    EXPECT_EQ(LevelConfig::Version(), "D");
    // Index 1 is the row of level 7, the second one LevelFile writes.
    EXPECT_EQ(LevelConfig::Datas()[1].step, 31);

    ASSERT_NE(LevelConfig::Get(7, 1), nullptr);
    EXPECT_EQ(LevelConfig::Version(), "base");
    EXPECT_EQ(LevelConfig::Get(7, 5)->step, 32);
    EXPECT_EQ(LevelConfig::Config().version, "E");
}

TEST_F(LevelConfigTest, EveryOtherStrategyTypeReadsTheBaseFile) {
    // 4 and 5 are left out because they select D and E.
    for (const int sType : {0, 1, 2, 3, 6, -1}) {
        ASSERT_NE(LevelConfig::Get(7, sType), nullptr) << sType;
        EXPECT_EQ(LevelConfig::Version(), "base") << sType;
    }
}

TEST_F(LevelConfigTest, ALevelWithoutARowIsNone) {
    EXPECT_EQ(LevelConfig::Get(3, 1), nullptr);
    EXPECT_EQ(LevelConfig::Get(3, 4), nullptr);
}

TEST_F(LevelConfigTest, TheBundleWinsAndAFileItLacksComesFromTheResources) {
    LevelConfig::SetSource(Bundle(
        {{"LevelConfig", LevelFile("bundle base", 40)}, {"LevelConfig-D", LevelFile("bundle D", 41)}}));
    LevelConfig::Init();

    EXPECT_EQ(LevelConfig::Get(7, 1)->step, 40);
    EXPECT_EQ(LevelConfig::Get(7, 4)->step, 41);
    // The bundle has no E file, so this step is the 32 of the fixture's resource text.
    EXPECT_EQ(LevelConfig::Get(7, 5)->step, 32);
    EXPECT_EQ(LevelConfig::Version(), "E");
}

TEST_F(LevelConfigTest, ForcingLocalResourcesPassesTheBundleBy) {
    LevelConfig::SetSource(Bundle({{"LevelConfig", LevelFile("bundle base", 40)}}, true));
    LevelConfig::Init();

    EXPECT_EQ(LevelConfig::Get(7, 1)->step, 30);
}

TEST_F(LevelConfigTest, AFileMissingEverywhereGivesAnEmptyVariantAndAnError) {
    fake_.texts.erase("Data/LevelConfig-E");
    platform::LogCapture log;

    LevelConfig::Init();

    EXPECT_EQ(LevelConfig::Get(7, 5), nullptr);
    EXPECT_TRUE(LevelConfig::Datas().empty());
    // The capture opened after the fixture's own Init, so the one line belongs to the missing E
    // file; D still loads beside it.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("\"LevelConfig-E\" is missing")) << log.Lines()[0];
    EXPECT_EQ(LevelConfig::Get(7, 4)->step, 31);
}

TEST_F(LevelConfigTest, AMalformedBundleFileIsReportedAndNotReplacedByTheResource) {
    LevelConfig::SetSource(Bundle({{"LevelConfig-D", "{\"datas\": [{\"level\": true}]}"}}));
    platform::LogCapture log;

    LevelConfig::Init();

    EXPECT_TRUE(log.Contains("\"LevelConfig-D\" is malformed"));
    // The resource text for D has a level 7 row with step 31, so a null here shows that it was not
    // used as a fallback.
    EXPECT_EQ(LevelConfig::Get(7, 4), nullptr);
}

}  // namespace
