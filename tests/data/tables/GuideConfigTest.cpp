/*
 * Checks the lookups that pick guide rows by strategy text, bubble id or level. A row applies when
 * its GenerateType contains the given text as one unbroken piece. The strategy and bubble lookups
 * first demand a capital letter from A to E in that text and give no value or null without one,
 * while the level lookup makes no such demand.
 */
#include "data/tables/GuideConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/data/FixtureResources.h"

namespace {

class GuideConfigLookups : public ::testing::Test {
  protected:
    GuideConfigLookups() {
        resources_.Write("Data/GuideConfig", R"({"datas": [
            {"Id": 1, "Level": 1, "GenerateType": "ABCDE", "BubbleId": 0},
            {"Id": 2, "Level": 7, "GenerateType": "AB", "BubbleId": 5},
            {"Id": 3, "Level": 9, "GenerateType": "ABCDE", "BubbleId": 5},
            {"Id": 4, "Level": 12, "GenerateType": "DE", "BubbleId": 8}
        ]})");
        GuideConfig::Init();
    }

    // Reduces the rows to their Ids so that a whole result, order included, can be compared at
    // once.
    static std::vector<int> Ids(const std::vector<const GuideConfig*>& rows) {
        std::vector<int> ids;
        for (const GuideConfig* row : rows) ids.push_back(row->Id);
        return ids;
    }

    FixtureResources resources_;
};

TEST_F(GuideConfigLookups, ByStrategyListsTheRowsContainingTheWholeText) {
    EXPECT_EQ(Ids(*GuideConfig::GetGuideConfigByStretagy("A")), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Ids(*GuideConfig::GetGuideConfigByStretagy("E")), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(Ids(*GuideConfig::GetGuideConfigByStretagy("AB")), (std::vector<int>{1, 2, 3}));
    // "AC" is not a substring of "ABCDE", though both letters are in it.
    EXPECT_TRUE(GuideConfig::GetGuideConfigByStretagy("AC")->empty());
}

TEST_F(GuideConfigLookups, AStrategyWithoutALetterFromAToEGivesNone) {
    // "Null" holds none of the capitals A to E, and the lower-case "a" does not count as one.
    for (const char* strategy : {"F", "", "a", "Null"}) {
        SCOPED_TRACE(strategy);
        EXPECT_FALSE(GuideConfig::GetGuideConfigByStretagy(strategy).has_value());
        EXPECT_EQ(GuideConfig::GetGuideConfigByBubbleId(5, strategy), nullptr);
    }
}

TEST_F(GuideConfigLookups, ByBubbleIdTakesTheFirstRowThatApplies) {
    ASSERT_NE(GuideConfig::GetGuideConfigByBubbleId(5, "A"), nullptr);
    EXPECT_EQ(GuideConfig::GetGuideConfigByBubbleId(5, "A")->Id, 2);
    // Row 2 comes first with bubble 5, but its "AB" lacks D, so the search goes on to row 3.
    EXPECT_EQ(GuideConfig::GetGuideConfigByBubbleId(5, "D")->Id, 3);
    // Row 4 has bubble 8 but only "DE", so a matching bubble alone is not enough.
    EXPECT_EQ(GuideConfig::GetGuideConfigByBubbleId(8, "A"), nullptr);
    EXPECT_EQ(GuideConfig::GetGuideConfigByBubbleId(6, "ABCDE"), nullptr);
}

TEST_F(GuideConfigLookups, IsExitGuideByIdMatchesLevelAndStrategyText) {
    EXPECT_TRUE(GuideConfig::IsExitGuideById(7, "B"));
    // Row 2 is the row of level 7 and its "AB" lacks C, though rows of other levels contain it.
    EXPECT_FALSE(GuideConfig::IsExitGuideById(7, "C"));
    EXPECT_FALSE(GuideConfig::IsExitGuideById(8, "A"));
    // No letter test here: every text contains the empty one.
    EXPECT_TRUE(GuideConfig::IsExitGuideById(12, ""));
    EXPECT_FALSE(GuideConfig::IsExitGuideById(12, "F"));
}

TEST(GuideConfig, ByStrategyWithoutMatchingRowsIsAnEmptyList) {
    FixtureResources resources;
    resources.Write("Data/GuideConfig", R"({"datas": [{"Id": 1, "GenerateType": "DE"}]})");
    GuideConfig::Init();

    const auto rows = GuideConfig::GetGuideConfigByStretagy("A");
    // A valid strategy that matches no row gives an empty list, unlike an invalid one, which gives
    // no list at all.
    ASSERT_TRUE(rows.has_value());
    EXPECT_TRUE(rows->empty());
}

}  // namespace
