/*
 * Runs the forecast strategies D and E on hand-made snapshots and checks the colours they answer,
 * with -1 for no colour. A snapshot carries the board, the landing cells, the weights and the seed
 * of the draw; the history of earlier answers is passed beside it. Forecast also fills the shared
 * tables, which tests read afterwards to see how an answer came about. The history rule and the
 * weight lookups are tested on their own at the end.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "ForecastBoardMaker.h"
#include "framework/core/DebugUtils.h"
#include "platform/core/Log.h"
#include "play/forecast/StrategyD.h"
#include "play/forecast/StrategyE.h"

namespace {

// Weights: base 10 for every colour; one band of quantity 5 for any count and drop 7 for any fall.
ForecastSnapshot Snapshot(const ForecastBoardMaker& maker, std::vector<GridCell> cells) {
    ForecastSnapshot s;
    s.board = maker.Build();
    // Not 0, because with 0 the forecast answers with the first bubble's colour before it scans
    // anything.
    s.reachableCount = 1;
    s.landingCells = std::move(cells);
    for (int c = 1; c <= 6; ++c) s.basePro.emplace_back(c, 10);
    // In order: Id 1, quantity weight 5, drop weight 7, safe weight 3, then the counts 1 to 100
    // that the band covers.
    s.bands = {{1, 5, 7, 3, 1, 100, 0}};
    return s;
}

// Row 0: 2 2 . 3 3, so that the landing cell (2, 0) has a colour-2 and a colour-3 group.
ForecastBoardMaker TwoGroups() {
    ForecastBoardMaker maker;
    for (int x : {0, 1}) maker.Add(x, 0, 2);
    for (int x : {3, 4}) maker.Add(x, 0, 3);
    return maker;
}

struct ForecastTest : ::testing::Test {
    // Shared by D and E and overwritten by the next forecast, so checks on it must follow the run
    // they are about.
    ForecastTables tables;
    // Strategy D runs no safe-colour step; E does.
    const StrategyD d{StrategyContext{}};
    // Both strategies get an empty context, since Forecast takes its board, weights and seed from
    // the arguments.
    const StrategyE e{StrategyContext{}};

    int Forecast(const ForecastSnapshot& s, const std::vector<int>& history = {}) {
        return d.Forecast(s, tables, history);
    }
    int ForecastE(const ForecastSnapshot& s, const std::vector<int>& history = {}) {
        return e.Forecast(s, tables, history);
    }
    // The answers over many draws.
    std::set<int> Answers(ForecastSnapshot snapshot, const std::vector<int>& history, bool byE = false) {
        std::set<int> seen;
        // The seeds are fixed, so the set of answers is the same on every run, and sixty draws are
        // enough for each colour with a fair share of the weight to turn up.
        for (uint64_t seed = 1; seed <= 60; ++seed) {
            snapshot.seed = seed;
            seen.insert(byE ? ForecastE(snapshot, history) : Forecast(snapshot, history));
        }
        return seen;
    }
};

TEST_F(ForecastTest, TheColourTableSumsGroupsAndWeighsThemFromTheBands) {
    ForecastBoardMaker maker = TwoGroups();
    maker.Add(0, -1, 5);  // hangs from the colour-2 pair only
    // The second cell touches the colour-2 pair again as well as the colour-5 bubble. Counting the
    // pair for both cells would give 4 instead of 2.
    const ForecastSnapshot s = Snapshot(maker, {{2, 0}, {1, -1}});
    EXPECT_EQ(Answers(s, {}), (std::set<int>{2, 3, 5}));
    // Sixty forecasts have run by now, so a size of 3 also shows that entries do not pile up from
    // one run to the next.
    ASSERT_EQ(tables.exitColorDic.size(), 3u);
    const auto& [c2, p2] = tables.exitColorDic[0];
    EXPECT_EQ(c2, 2);
    EXPECT_EQ(p2.Count, 2) << "counted once, for the first landing cell";
    EXPECT_TRUE(p2.isDrop);
    // When the pair pops, the colour-5 bubble loses its hold and falls. That adds the 7 to 10 + 5,
    // for 22 in all; nothing hangs from colour 3, which stays at 15.
    EXPECT_EQ(p2.dropNum, 1);
    EXPECT_EQ(p2.AmountWeight(), 10 + 5 + 7);
    EXPECT_EQ(tables.exitColorDic[1].second.AmountWeight(), 10 + 5);
    EXPECT_EQ(tables.exitColorDic[2].first, 5) << "the group next to the second cell";
}

TEST_F(ForecastTest, ASingleGroupColourIsAnsweredWithoutDrawOrHistoryRule) {
    ForecastBoardMaker maker;
    maker.Add(0, 0, 4);
    ForecastSnapshot s = Snapshot(maker, {{1, 0}});
    // Together with the history 4, 4, 4 this would take colour 4 out of a draw, but a lone group
    // colour is answered before that rule applies.
    s.invalidShot = 5;
    EXPECT_EQ(Answers(s, {4, 4, 4}), (std::set<int>{4}));
}

TEST_F(ForecastTest, ThreeSameAnswersWhileShotsMissTakeThatColourOutOfTheDraw) {
    ForecastSnapshot s = Snapshot(TwoGroups(), {{2, 0}});
    // The rule needs both conditions: three equal answers and at least 2 invalid shots. The two
    // checks further down break one condition each, and colour 2 is back in the draw.
    s.invalidShot = 2;
    EXPECT_EQ(Answers(s, {2, 2, 2}), (std::set<int>{3}));
    EXPECT_EQ(Answers(s, {3, 2, 2}), (std::set<int>{2, 3}));
    s.invalidShot = 1;
    EXPECT_EQ(Answers(s, {2, 2, 2}), (std::set<int>{2, 3}));
}

TEST_F(ForecastTest, StrategyEWeighsSafeColoursAndAnswersASafeOnlyBoardWithTheLastColouredBubble) {
    ForecastBoardMaker maker;
    maker.Add(0, 0, 1).ID = 17;  // a metal blocker next to the landing cell: no group
    maker.bubbles.back().colors[0] = -1;
    maker.bubbles.back().containColor = -1;
    maker.Add(5, 0, 6);
    maker.Add(8, 0, 2).destroyColor = 7;  // counts as another colour when it pops
    maker.Add(10, 0, 3).ID = 19;          // no colour
    maker.bubbles.back().containColor = -1;
    maker.bubbles.back().colors[0] = -1;
    // The landing cell touches only the blocker, so no group forms. The last bubble that still has
    // a colour is the one at (8, 0), and it answers with its destroyColor 7 instead of 2.
    const ForecastSnapshot s = Snapshot(maker, {{1, 0}});
    EXPECT_EQ(Answers(s, {}, true), (std::set<int>{7}));
    ASSERT_EQ(tables.exitColorDic.size(), 2u);
    EXPECT_TRUE(tables.exitColorDic[0].second.IsSafe());
    // The safe weight of the single band.
    EXPECT_EQ(tables.exitColorDic[0].second.SafePro, 3);
    // Positions in the order the bubbles were added: 1 is the colour-6 bubble and 2 the one at (8,
    // 0). The colourless bubbles 0 and 3 are left out.
    EXPECT_EQ(tables.safeLst, (std::vector<int>{1, 2}));
    EXPECT_EQ(Answers(s, {}), (std::set<int>{7})) << "D has no safe colours: no colour at all";

    // Next to a group the safe colours join the draw.
    ForecastBoardMaker mixed = TwoGroups();
    // Too far from the landing cell (2, 0) to form a group, so colour 6 can enter the draw only as
    // a safe colour.
    mixed.Add(8, 0, 6);
    EXPECT_EQ(Answers(Snapshot(mixed, {{2, 0}}), {}, true), (std::set<int>{2, 3, 6}));
}

TEST_F(ForecastTest, OnATallBoardOnlyNeighboursInTheNineLowestRowsStartGroups) {
    ForecastBoardMaker maker;
    maker.Add(0, -3, 2);  // 9 rows above the lowest
    maker.Add(0, -4, 3);  // 8 rows above
    maker.Add(5, -12, 4);
    ForecastSnapshot s = Snapshot(maker, {{1, -3}, {1, -4}});
    // Rows -12 to -4 are the nine lowest, so the bubble in row -4 starts a group and the one in
    // row -3 does not.
    s.lowestRow = -12;
    EXPECT_EQ(Answers(s, {}), (std::set<int>{3}));
    // Set by hand and not derived from the bubble still in row -12. Rows 0 to -8 are nine in all,
    // so the limit no longer applies and both bubbles start groups.
    s.lowestRow = -8;
    EXPECT_EQ(Answers(s, {}), (std::set<int>{2, 3})) << "fewer than 10 rows: every row";
}

TEST_F(ForecastTest, MissingInputsGiveTheirFallbacks) {
    ForecastBoardMaker maker = TwoGroups();
    ForecastSnapshot s = Snapshot(maker, {});
    SCOPED_TRACE("no landing cells");
    DebugUtils::SetLogSwitch([] { return true; });
    forecast_log::Refresh();
    {
        platform::LogCapture log;
        EXPECT_EQ(Forecast(s), -1);
        EXPECT_EQ(ForecastE(s), -1);
        int lines = 0;
        for (const std::string& line : log.Lines())
            lines += line.find("DetectorMachine emptySitePositions is Null!!") != std::string::npos;
        // One line from D and one from E.
        EXPECT_EQ(lines, 2);
    }
    // The switch is global, so it is emptied again for the tests that follow.
    DebugUtils::SetLogSwitch({});
    forecast_log::Refresh();

    s = Snapshot(maker, {{2, 0}});
    s.reachableCount = 0;
    EXPECT_EQ(Forecast(s), 2) << "before any scan: the first bubble's colour";
    s.board = ForecastBoard();
    EXPECT_EQ(Forecast(s), -1);

    s = Snapshot(maker, {{2, 0}, {2, 0}});
    EXPECT_EQ(Forecast(s), 3) << "a cell listed twice ends the site pass: the last coloured bubble";

    s = Snapshot(maker, {{2, 0}});
    // Both lists must go: the base alone would leave each colour 10, and the band alone would
    // leave the pairs 5.
    s.basePro.clear();
    s.bands.clear();
    EXPECT_EQ(Forecast(s), -1) << "every weight 0";
}

TEST(StrategyForcastTest, ColourNamesOfTheDebugTexts) {
    const std::pair<int, const char*> cases[] = {
        {1, "green"},      {2, "yellow"},    {3, "red"},       {4, "purple"},     {5, "blue"},
        {6, "light blue"}, {0, "nulevelll"}, {7, "nulevelll"}, {-1, "nulevelll"},
    };
    for (const auto& [id, name] : cases) EXPECT_EQ(StrategyForcast::GetColorName(id), name) << id;
}

TEST(StrategyForcastTest, TheHistoryRuleWantsThreeEqualAnswers) {
    struct Case {
        std::vector<int> history;
        bool same;
        int id;  // 0: left unchanged
    };
    for (const Case& c : {Case{{2, 2, 2}, true, 2}, Case{{-1, -1, -1}, true, -1}, Case{{2, 2}, false, 0},
                          Case{{2, 3, 2}, false, 0}, Case{{}, false, 0}}) {
        // None of the histories contains 0, so a value still at 0 means the call did not write it.
        // Three times -1 counts as equal answers like any other.
        int id = 0;
        EXPECT_EQ(StrategyForcast::CheckSameColor(c.history, id), c.same)
            << ::testing::PrintToString(c.history);
        EXPECT_EQ(id, c.id);
    }
}

TEST(ForecastWeightsTest, BandLookupsFallBackOutsideTheBands) {
    // The bands cover the counts 1 to 3 and 4 to 6. The last field is the key by which the list
    // lookup below selects rows.
    const std::vector<WeightBand> rows = {{4, 10, 20, 30, 1, 3, 2}, {5, 11, 21, 31, 4, 6, 2}};
    struct Case {
        int num;
        int quantity;
        int id;  // -9: left unchanged
        int drop;
        int safe;
    };
    // A count above the bands, 40, takes the last band and a negative one takes the first, while 0
    // gives weight 0 and leaves the id alone.
    for (const Case c : {Case{2, 10, 4, 20, 30}, Case{6, 11, 5, 21, 31}, Case{40, 11, 5, 21, 31},
                         Case{0, 0, -9, 0, 0}, Case{-1, 10, 4, 20, 30}}) {
        SCOPED_TRACE(c.num);
        int id = -9;
        EXPECT_EQ(GetQuantityWeightByNum(c.num, rows, id), c.quantity);
        EXPECT_EQ(id, c.id);
        EXPECT_EQ(GetDropWeitghtByNum(c.num, rows), c.drop);
        EXPECT_EQ(GetSafeWeitghtByNum(c.num, rows), c.safe);
    }
    int id = -9;
    EXPECT_EQ(GetQuantityWeightByNum(3, {}, id), 0);
    // Without bands the weight is 0 as well, but here the id is written, as 1.
    EXPECT_EQ(id, 1);
    EXPECT_EQ(GetDropWeitghtByNum(3, {}), 0);
    // Both rows have 2 in their last field, so asking for 1 selects none.
    EXPECT_EQ(GetCurrentIncreaseProbablityList(rows, 1).size(), 0u);
    EXPECT_EQ(GetCurrentIncreaseProBablityById(rows, 5), &rows[1]);
    EXPECT_EQ(GetCurrentIncreaseProBablityById(rows, 6), nullptr);
}

}  // namespace
