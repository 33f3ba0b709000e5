// The shipped tutorial, bubble-kind and item tables against what the tutorials, the in-level panel,
// the help, the booster locks and the mystery cover rely on.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/ui/DialogName.h"
#include "tests/data/ShippedTables.h"

namespace {

// The dialogs of the game, by name (None and the classless DialogStore excluded).
std::set<std::string> DialogNames() {
    std::set<std::string> names;
    // Walks the enum by number, so it relies on DialogShop being the last value; a dialog added
    // after it would be missing from the set. Values without a name are passed over.
    for (int v = static_cast<int>(DialogName::None) + 1; v <= static_cast<int>(DialogName::DialogShop); ++v) {
        const std::string_view name = ToString(static_cast<DialogName>(v));
        if (!name.empty() && name != "DialogStore") names.emplace(name);
    }
    return names;
}

// Each letter selects its own set of tutorial rows, so the per-strategy tests repeat their checks
// for all five.
constexpr const char* kStrategies[] = {"A", "B", "C", "D", "E"};
constexpr int kBoosterTutorials[] = {1001, 1002, 1003, 1004};
constexpr int kFireTutorial = 1002;
// Every booster opens once the saved level passes this one, tutorial or not.
constexpr int kBoostersOpenAfter = 12;
// The rating prompt's level; it wins over a tutorial there.
constexpr int kRatingPromptLevel = 15;

// These types double as bubble kind ids: 5 to 19, both ends included, which makes 15 kinds.
bool IsKindTutorial(int guideType) {
    return guideType >= 5 && guideType <= 19;
}

bool IsBoosterTutorial(int guideType) {
    return guideType >= 1001 && guideType <= 1004;
}

// The tutorial rows of a strategy letter.
std::vector<const GuideConfig*> RowsFor(const char* strategy) {
    // A letter with no rows gives an empty list instead of an empty optional, so a test that
    // expects a count sees 0 and fails normally.
    return GuideConfig::GetGuideConfigByStretagy(strategy).value_or(std::vector<const GuideConfig*>{});
}

class AuthoredGuideTables : public ::testing::Test {
  protected:
    AuthoredGuideTables() { LoadShippedTables(); }
};

TEST_F(AuthoredGuideTables, EveryTutorialNamesTheDialogThatTeachesItsKind) {
    const int levels = ShippedLevelCount();
    const std::set<std::string> dialogNames = DialogNames();
    for (const GuideConfig& row : GuideConfig::Datas()) {
        SCOPED_TRACE(row.Id);
        EXPECT_TRUE(dialogNames.contains(row.DialogType)) << row.DialogType;
        EXPECT_GE(row.Level, 1);
        // A tutorial placed past the last shipped level could never be reached.
        EXPECT_LE(row.Level, levels);
        if (row.GuideType == 1) {
            EXPECT_EQ(row.DialogType, "DialogNewGuide");
        }
        if (row.GuideType == 2) {
            EXPECT_EQ(row.DialogType, "DialogChangeGuide");
        }
        if (row.GuideType == 3) {
            EXPECT_EQ(row.DialogType, "DialogShootGuide");
        }
        // The booster's number is its type less 1000, so the tutorial of type 1003 must carry
        // BubbleId 3.
        if (IsBoosterTutorial(row.GuideType)) {
            EXPECT_EQ(row.DialogType, "DialogPropGuide");
            EXPECT_TRUE(HasTextInEveryLanguage(row.PropDes));
            EXPECT_TRUE(HasTextInEveryLanguage(row.PropUseDes));
            // Mystery rewards 1-4 (bomb, fire, light, rainbow) open with their booster's tutorial.
            EXPECT_EQ(row.BubbleId, row.GuideType - 1000);
        }
        if (IsKindTutorial(row.GuideType)) {
            EXPECT_TRUE(row.DialogType == "DialogBubbleGuide" || row.DialogType == "DialogAnimationGuide")
                << row.DialogType;
            // For bubble kinds, unlike boosters, BubbleId repeats the type unchanged: type 12 has
            // BubbleId 12, and a row with that Id must exist in the bubble table.
            EXPECT_EQ(row.BubbleId, row.GuideType);
            EXPECT_NE(BubbleConfig::Get(row.GuideType), nullptr);
        }
    }
}

TEST_F(AuthoredGuideTables, TheGameOpensWithTheAimingTutorialAndRowFiveIsTheFireTutorial) {
    // front() needs at least one row. Table order matters here, as the aiming tutorial has to be
    // the first row and not merely present.
    ASSERT_FALSE(GuideConfig::Datas().empty());
    const GuideConfig& first = GuideConfig::Datas().front();
    EXPECT_EQ(first.GuideType, 1);
    EXPECT_EQ(first.Level, 1);
    // The fire add button compares the level with row 5's.
    const GuideConfig* five = GuideConfig::Get(5);
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(five->GuideType, kFireTutorial);
}

TEST_F(AuthoredGuideTables, AtMostOneTutorialIsOnPerLevelAndStrategy) {
    for (const char* strategy : kStrategies) {
        SCOPED_TRACE(strategy);
        std::set<int> levels;
        for (const GuideConfig* row : RowsFor(strategy)) {
            // Only rows switched on claim a level. Two rows at level 10 pass when one of them is
            // off, and fail when both are on.
            if (row->GuideSwitch) {
                EXPECT_TRUE(levels.insert(row->Level).second) << "level " << row->Level;
            }
        }
        // The set holds just the levels with an active tutorial, so a row that is switched off may
        // still sit at the rating prompt's level.
        EXPECT_FALSE(levels.contains(kRatingPromptLevel));
    }
}

TEST_F(AuthoredGuideTables, EveryStrategyTeachesEachBoosterBeforeAllOpenAnyway) {
    for (const char* strategy : kStrategies) {
        for (const int type : kBoosterTutorials) {
            SCOPED_TRACE(std::string(strategy) + " " + std::to_string(type));
            int found = 0;
            for (const GuideConfig* row : RowsFor(strategy)) {
                // Rows switched off don't count, so turning a booster's only row off leaves 0
                // found and fails.
                if (row->GuideType != type || !row->GuideSwitch) continue;
                ++found;
                EXPECT_LE(row->Level, kBoostersOpenAfter);
            }
            // Exactly one: 0 would leave the booster untaught and 2 would teach it twice in the
            // same strategy.
            EXPECT_EQ(found, 1);
        }
    }
}

TEST_F(AuthoredGuideTables, EveryBubbleKindIsIntroducedOncePerStrategy) {
    for (const char* strategy : kStrategies) {
        SCOPED_TRACE(strategy);
        std::map<int, int> kinds;
        for (const GuideConfig* row : RowsFor(strategy)) {
            if (IsKindTutorial(row->GuideType) && row->GuideSwitch) ++kinds[row->GuideType];
        }
        // Looping over the kinds rather than over the map catches a kind with no active row, which
        // reads as 0.
        for (int kind = 5; kind <= 19; ++kind) EXPECT_EQ(kinds[kind], 1) << "kind " << kind;
    }
}

TEST_F(AuthoredGuideTables, EveryMysteryCandidateHasATutorialThatOpensIt) {
    for (const MysteryRewardConfig& reward : MysteryRewardConfig::Datas()) {
        // Only candidates with Switch at 1 need a tutorial. The lookup goes by BubbleId, so PropId
        // has to use the same numbers: 1 to 4 for boosters, the kind id otherwise.
        if (reward.Switch != 1) continue;
        for (const char* strategy : kStrategies) {
            EXPECT_NE(GuideConfig::GetGuideConfigByBubbleId(reward.PropId, strategy), nullptr)
                << "kind " << reward.PropId << " strategy " << strategy;
        }
    }
}

TEST_F(AuthoredGuideTables, BubbleKindsHaveTextsAndADistinctPlaceInTheHelp) {
    std::set<int> orders;
    for (const BubbleConfig& row : BubbleConfig::Datas()) {
        SCOPED_TRACE(row.Id);
        // The row's own Id is tested against the kind range, so a row numbered 4 or 20 fails.
        EXPECT_TRUE(IsKindTutorial(row.Id));
        EXPECT_TRUE(HasTextInEveryLanguage(row.Name));
        EXPECT_TRUE(HasTextInEveryLanguage(row.GuidDescription));
        EXPECT_TRUE(HasTextInEveryLanguage(row.Description));
        EXPECT_FALSE(row.Icon.empty());
        // The insert reports false for a value already taken, so a repeated place in the help
        // fails at its second row.
        EXPECT_TRUE(orders.insert(row.Order).second) << "order " << row.Order;
    }
}

TEST_F(AuthoredGuideTables, EveryItemHasARowWithTextsIconsAndABoosterPrice) {
    // The item ids run without a gap from 1001 to 1009, so each of the nine needs its own row.
    for (int id = 1001; id <= 1009; ++id) {
        SCOPED_TRACE(id);
        const PropsConfig* item = PropsConfig::Get(id);
        // Ends the test on a missing row, since the lines below and the price check at the end
        // dereference the lookup without testing it again.
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(HasTextInEveryLanguage(item->Name));
        EXPECT_TRUE(HasTextInEveryLanguage(item->Description));
        EXPECT_FALSE(item->Icon.empty());
        EXPECT_FALSE(item->uiIcon.empty());
    }
    // The boosters a level sells.
    for (const int id : {1001, 1002, 1003, 1004}) EXPECT_GT(PropsConfig::Get(id)->Price, 0) << id;
}

}  // namespace
