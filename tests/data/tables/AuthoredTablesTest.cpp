// Loads the tables shipped in assets/Resources and checks what their readers rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "data/backend/SysConfigMgr.h"
#include "data/tables/BasicProbabilityConfig.h"
#include "data/tables/ConstConfigInfoConfig.h"
#include "data/tables/DifficultLevelConfig.h"
#include "data/tables/DifficultLevelConfig_D.h"
#include "data/tables/DifficultLevelConfig_E.h"
#include "data/tables/DifficultyRuleConfig.h"
#include "data/tables/FractionConfig.h"
#include "data/tables/IncreaseProbabilityAdvanceConfig.h"
#include "data/tables/IncreaseProbabilityConfig.h"
#include "data/tables/LevelConfig.h"
#include "data/tables/LevelinformationConfig.h"
#include "data/tables/MysteryRewardConfig.h"
#include "platform/core/Log.h"

namespace {

// This is a floor, not an exact count: the level files may grow past sixty rows without a change
// here, but a variant with fewer rows fails.
constexpr int kLeastLevels = 60;
// The loader's random fallback level files; their star rows keep them from borrowing row 1's.
constexpr int kFallbackLevels[] = {500, 520, 620};

class AuthoredTables : public ::testing::Test {
  protected:
    // The result of Get(1, 0) is dropped because the call is made for its effect on the loaded
    // rows. Tests that take the level count straight from LevelConfig::Datas() choose no variant
    // themselves, so they see whatever these three calls leave loaded.
    AuthoredTables() {
        LevelConfig::SetSource({});
        LevelConfig::Init();
        LevelConfig::Get(1, 0);
    }

    // As a member it is constructed before the constructor body runs, so lines logged while the
    // level table is being set up are captured too.
    platform::LogCapture log_;
};

// Loads the colour, difficulty and level tables from the shipped files; nothing may be logged.
TEST_F(AuthoredTables, EveryTableLoadsCleanly) {
    SysConfigMgr::Init();
    BasicProbabilityConfig::Init();
    IncreaseProbabilityConfig::Init();
    IncreaseProbabilityAdvanceConfig::Init();
    DifficultLevelConfig::Init();
    DifficultLevelConfig_D::Init();
    DifficultLevelConfig_E::Init();
    DifficultyRuleConfig::Init();
    LevelinformationConfig::Init();
    FractionConfig::Init();
    ConstConfigInfoConfig::Init();
    MysteryRewardConfig::Init();

    // The streamed front() is evaluated only when the expectation fails, which means at least one
    // line exists, so it is not called on an empty list.
    EXPECT_TRUE(log_.Lines().empty()) << log_.Lines().front();
    // This table is expected to load without rows, while the _D and _E tables must have a row per
    // level. Adding rows to it fails here even if they load without a logged line.
    EXPECT_TRUE(DifficultLevelConfig::Datas().empty());
}

TEST_F(AuthoredTables, TheChannelRecordIsALocalTestBuild) {
    SysConfigMgr::Init();
    const SysConfig& record = SysConfigMgr::CurrentConfig();

    EXPECT_EQ(record.channel, "Local");
    EXPECT_FALSE(record.isRelease);
    for (const std::string* url : {&record.debugUrl, &record.releaseUrl, &record.debugTagUrl,
                                   &record.releaseTagUrl, &record.debugOOSUrl, &record.releaseOOSUrl}) {
        // This has to be an ASSERT, since back() on an empty string is undefined.
        ASSERT_FALSE(url->empty());
        EXPECT_EQ(url->back(), '/') << *url;
    }
    EXPECT_EQ(record.debugKey.size(), 16u);
    EXPECT_EQ(record.releaseKey.size(), 16u);
    EXPECT_FALSE(record.ysxy.empty());
    EXPECT_FALSE(record.fwxy.empty());
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(AuthoredTables, EachLevelVariantHasARowForEveryLevelFromOne) {
    std::vector<std::size_t> counts;
    for (const int sType : {1, 4, 5}) {
        SCOPED_TRACE(sType);
        // Called to switch the table to this variant. Datas() is read again after the switch, so
        // the checks see the rows of the current sType.
        LevelConfig::Get(1, sType);
        const std::vector<LevelConfig>& rows = LevelConfig::Datas();
        ASSERT_GE(rows.size(), static_cast<std::size_t>(kLeastLevels));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const LevelConfig& row = rows[i];
            // A level's row sits at index level - 1, so a missing, repeated or reordered level
            // shows up at the first index where the two disagree.
            EXPECT_EQ(row.level, static_cast<int>(i) + 1);
            EXPECT_GT(row.step, 0) << row.level;
            EXPECT_TRUE(row.difficult == 0 || row.difficult == 1) << row.level;
            // A reduced count is only ever the step less its stated difference.
            EXPECT_EQ(row.reduceStep, row.step - row.difference) << row.level;
        }
        counts.push_back(rows.size());
    }
    // A set drops equal values, so one element means all three variants have the same length.
    // Counts of 60, 60 and 61 would leave two elements and fail.
    EXPECT_EQ(std::set(counts.begin(), counts.end()).size(), 1u);
}

TEST_F(AuthoredTables, StarScoresRiseForEveryLevelAndTheFallbacks) {
    const std::size_t levels = LevelConfig::Datas().size();
    ASSERT_NE(FractionConfig::Get(1), nullptr);
    std::vector<int> ids;
    for (int level = 1; level <= static_cast<int>(levels); ++level) ids.push_back(level);
    // With 60 levels the list becomes 1 to 60 followed by 500, 520 and 620, so the fallbacks go
    // through the same checks as ordinary levels.
    ids.insert(ids.end(), std::begin(kFallbackLevels), std::end(kFallbackLevels));
    for (const int id : ids) {
        const FractionConfig* row = FractionConfig::Get(id);
        ASSERT_NE(row, nullptr) << id;
        // The three comparisons form one strict chain, 0 < star1 < star2 < star3, so two stars
        // sharing a score fail as well as falling scores.
        EXPECT_LT(0, row->star1) << id;
        EXPECT_LT(row->star1, row->star2) << id;
        EXPECT_LT(row->star2, row->star3) << id;
    }
}

TEST_F(AuthoredTables, ScoreConstantsAndFactorsFormUsableTargets) {
    for (int id = 1; id <= 5; ++id) {
        ASSERT_NE(ConstConfigInfoConfig::Get(id), nullptr) << id;
        EXPECT_GT(ConstConfigInfoConfig::Get(id)->Parameter, 0.0f) << id;
    }
    // The loop above has already ended the test if one of these rows is absent, so the pointers
    // can be dereferenced. Rows 3, 4 and 5 must rise strictly and stay within 1: 0.3, 0.6, 1.0
    // passes, while 0.3, 0.3, 1.0 does not.
    const float one = ConstConfigInfoConfig::Get(3)->Parameter;
    const float two = ConstConfigInfoConfig::Get(4)->Parameter;
    const float three = ConstConfigInfoConfig::Get(5)->Parameter;
    EXPECT_LT(one, two);
    EXPECT_LT(two, three);
    EXPECT_LE(three, 1.0f);

    for (const LevelinformationConfig& row : LevelinformationConfig::Datas()) {
        EXPECT_GT(row.Integral_factor, 0.0f) << row.Id;
    }
}

TEST_F(AuthoredTables, DifficultyRulesAreIdsOneToEightWithDisjointRanges) {
    const std::vector<DifficultyRuleConfig>& rules = DifficultyRuleConfig::Datas();
    ASSERT_EQ(rules.size(), 8u);
    // Rules compete only with those of the same case (added shots, or the stars won).
    std::map<std::pair<int, int>, std::vector<const DifficultyRuleConfig*>> cases;
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const DifficultyRuleConfig& rule = rules[i];
        EXPECT_EQ(rule.Id, static_cast<int>(i) + 1);
        EXPECT_TRUE(rule.IsAdd == 0 || rule.IsAdd == 1) << rule.Id;
        EXPECT_LE(0.0f, rule.MinProportion) << rule.Id;
        EXPECT_LE(rule.MinProportion, rule.MaxMaProportion) << rule.Id;
        EXPECT_LE(rule.MaxMaProportion, 1.0f) << rule.Id;
        // StarLevel is ignored for added shots, so all of those rules share the key {1, 0}. The
        // others are keyed by {0, StarLevel}. The stored pointers refer into the table's own rows,
        // which are not reloaded during this test.
        cases[{rule.IsAdd, rule.IsAdd == 1 ? 0 : rule.StarLevel}].push_back(&rule);
    }
    EXPECT_TRUE(cases.contains({1, 0}));
    for (const int stars : {1, 2, 3}) EXPECT_TRUE(cases.contains({0, stars})) << stars;
    for (auto& [key, group] : cases) {
        // Sorting by lower bound lets the neighbour checks below work whatever order the rows have
        // in the file. A group is created by its first push_back, so front() and back() have a
        // rule to return.
        std::ranges::sort(group, {}, &DifficultyRuleConfig::MinProportion);
        // Proportions come in hundredths: ranges touch without overlapping and cover 0 to 1.
        EXPECT_FLOAT_EQ(group.front()->MinProportion, 0.0f);
        EXPECT_FLOAT_EQ(group.back()->MaxMaProportion, 1.0f);
        for (std::size_t i = 1; i < group.size(); ++i) {
            // A range ending at 0.30 must be followed by one starting at 0.31. A start of 0.30
            // would overlap and 0.32 would leave a hole. The 1e-4 tolerance absorbs float rounding
            // but is far smaller than one hundredth.
            EXPECT_NEAR(group[i]->MinProportion - group[i - 1]->MaxMaProportion, 0.01f, 1e-4f)
                << group[i - 1]->Id << " then " << group[i]->Id;
        }
    }
}

// A common shape for the rows of the two weight tables, so that one check serves both. Both ends
// are inclusive, which is why a following band starts at max + 1.
struct Band {
    int id;
    int min;
    int max;
    int grade;
};

// Within each grade the bands are listed rising and do not overlap; grades run from 1 without a gap.
void ExpectBandsRiseWithinEachGrade(const std::vector<Band>& bands, int highestSetGrade) {
    // Bands keep their table order inside a grade and are not sorted, so rows listed out of order
    // in the file fail even if together they cover the range.
    std::map<int, std::vector<Band>> byGrade;
    std::set<int> ids;
    for (const Band& band : bands) {
        EXPECT_TRUE(ids.insert(band.id).second) << "Id " << band.id << " twice";
        EXPECT_LE(band.min, band.max) << band.id;
        byGrade[band.grade].push_back(band);
    }
    // A failed ASSERT leaves only this helper, not the calling test. It guards begin() and
    // rbegin() below, which need at least one grade.
    ASSERT_FALSE(byGrade.empty());
    EXPECT_EQ(byGrade.begin()->first, 1);
    // With 1 as the lowest grade, the highest equals the number of distinct grades only when none
    // is skipped. Grades 1, 2 and 4 give a highest of 4 but a count of 3.
    EXPECT_EQ(byGrade.rbegin()->first, static_cast<int>(byGrade.size()));
    EXPECT_GE(static_cast<int>(byGrade.size()), highestSetGrade);
    for (const auto& [grade, list] : byGrade) {
        EXPECT_EQ(list.front().min, 1) << "grade " << grade;
        for (std::size_t i = 1; i < list.size(); ++i) {
            // Bands of 1 to 5 and 6 to 9 pass because 6 is 5 + 1. A second band starting at 5
            // overlaps and one starting at 7 leaves a gap.
            EXPECT_EQ(list[i].min, list[i - 1].max + 1) << "grade " << grade << " band " << list[i].id;
        }
    }
}

// Takes the largest grade over both set-grade tables, since the weight bands must reach whichever
// is higher. Starting from 1 means at least one grade is demanded even if both tables are empty.
int HighestSetGrade() {
    int highest = 1;
    for (const auto& row : DifficultLevelConfig_D::Datas()) highest = std::max(highest, row.Difficult);
    for (const auto& row : DifficultLevelConfig_E::Datas()) highest = std::max(highest, row.Difficult);
    return highest;
}

TEST_F(AuthoredTables, WeightBandsCoverEveryGradeALevelCanBeGiven) {
    std::vector<Band> bands;
    for (const auto& row : IncreaseProbabilityConfig::Datas())
        bands.push_back({row.Id, row.Min, row.Max, row.Difficult});
    ExpectBandsRiseWithinEachGrade(bands, HighestSetGrade());

    // The list must be emptied first, because Ids are unique per table only and the second table's
    // may repeat those of the first.
    bands.clear();
    for (const auto& row : IncreaseProbabilityAdvanceConfig::Datas()) {
        bands.push_back({row.Id, row.Min, row.Max, row.Difficult});
    }
    ExpectBandsRiseWithinEachGrade(bands, HighestSetGrade());
}

TEST_F(AuthoredTables, EveryColourHasABaseWeight) {
    for (int colour = 1; colour <= 6; ++colour) {
        ASSERT_NE(BasicProbabilityConfig::Get(colour), nullptr) << colour;
        EXPECT_GT(BasicProbabilityConfig::Get(colour)->Probability, 0) << colour;
    }
}

// Holds a table to one row per level, with the grade of level n at index n - 1. More rows than
// levels are accepted, and the extra ones must still follow the numbering and the grade range of 1
// to 8.
template <class Table>
void ExpectAGradeForEveryLevel(std::size_t levels) {
    const auto& rows = Table::Datas();
    ASSERT_GE(rows.size(), levels);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].Id, static_cast<int>(i) + 1);
        EXPECT_GE(rows[i].Difficult, 1) << rows[i].Id;
        EXPECT_LE(rows[i].Difficult, 8) << rows[i].Id;
    }
}

TEST_F(AuthoredTables, EveryLevelHasASetGradeForBothStrategyFamilies) {
    const std::size_t levels = LevelConfig::Datas().size();
    ExpectAGradeForEveryLevel<DifficultLevelConfig_D>(levels);
    ExpectAGradeForEveryLevel<DifficultLevelConfig_E>(levels);
}

TEST_F(AuthoredTables, MysteryRewardsNameEveryKindOnceAndOfferSomeCandidates) {
    std::set<int> kinds;
    int candidateWeight = 0;
    for (const MysteryRewardConfig& row : MysteryRewardConfig::Datas()) {
        EXPECT_GE(row.PropId, 1) << row.Id;
        EXPECT_LE(row.PropId, 19) << row.Id;
        EXPECT_TRUE(kinds.insert(row.PropId).second) << row.PropId;
        EXPECT_FALSE(row.Description.empty()) << row.Id;
        if (row.Switch == 1) {
            EXPECT_GT(row.Weight, 0) << row.Id;
            candidateWeight += row.Weight;
        }
    }
    // PropId lies in 1 to 19 and does not repeat, so nineteen distinct values mean no kind is left
    // out.
    EXPECT_EQ(kinds.size(), 19u);
    // Rows with another Switch value add nothing to the sum and their weight is not checked. A
    // positive total therefore proves that at least one row is switched on with a weight to draw
    // by.
    EXPECT_GT(candidateWeight, 0);
}

}  // namespace
