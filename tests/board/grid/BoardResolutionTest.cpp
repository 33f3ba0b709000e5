#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "ShotFixture.h"
#include "board/PlayStatus.h"
#include "board/eliminate/EliminateActionManager.h"
#include "platform/core/Log.h"

namespace {

using List = Bubble::BubbleList;

class BoardResolutionTest : public ShotFixture {};

TEST_F(BoardResolutionTest, ALandedBubbleSeatsInItsCellOnePerFrame) {
    Build({{0, 0, 3, 0}, {1, 0, 1, 0}});
    Bubble* ghost = Make(-1);
    ghost->gameObject().SetActive(true);
    play._shootNullBubble = ghost;
    std::vector<ShootStatus> statuses;
    play.AddChangeShootStatusEvent(board->gameObject(), [&](ShootStatus s) { statuses.push_back(s); });

    Bubble* second = Arrive(5, 3, -1);
    Bubble* first = Arrive(5, 0, -1);
    std::swap(play._flyingBubbles[0], play._flyingBubbles[1]);  // `first` flies ahead, with its landing cell
    board->UpdateFlyingBubble();

    EXPECT_EQ(play._flyingBubbles, (List{second})) << "one bubble is seated per frame";
    EXPECT_EQ(std::ranges::count(*board->getBubbleList(), first), 1);
    EXPECT_EQ(std::ranges::count(*board->getBubbleList(), second), 0);
    EXPECT_EQ(first->Cell(), (GridCell{0, -1}));
    EXPECT_FALSE(first->isMoving);
    EXPECT_EQ(&first->gameObject().parent()->transform(), &board->transform());
    EXPECT_EQ(first->transform().localPosition(), GlobalData::GetMapLocalPosition(0, -1));
    EXPECT_TRUE(first->gameObject().name().ends_with("_0_-1_5"));
    EXPECT_EQ(first->linkedBubbles, (List{At(0, 0), At(1, 0)}));
    EXPECT_EQ(At(0, 0)->linkedBubbles.back(), first) << "linked both ways";
    EXPECT_EQ(statuses, (std::vector<ShootStatus>{ShootStatus::FlyEnd, ShootStatus::ShootCompute}));

    for (int i = 0; i < 10; ++i) engine.Step(1.0 / 30);
    EXPECT_FALSE(ghost->gameObject().activeSelf()) << "hidden once the seat's short move is over";

    play.flyEndCoordinate = {3, -1};
    play.flyEndPos = GlobalData::GetMapLocalPosition(3, -1);
    board->UpdateFlyingBubble();
    EXPECT_TRUE(play._flyingBubbles.empty());
    EXPECT_EQ(second->Cell(), (GridCell{3, -1}));
}

// Which bubbles a plain or universal shot removes, each with its grid distance from the shot.
struct GroupCase {
    const char* name;
    std::vector<CellRecord> board;
    int shot;
    GridCell landing;
    std::vector<std::pair<GridCell, int>> removed;  // cell, dieDelayCount; the shot included
    friend void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }
};

class GroupTest : public ShotFixture, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(GroupTest, TheShotRemovesItsGroupMeasuredFromItself) {
    const GroupCase& c = GetParam();
    Build(c.board);
    Bubble* shot = Land(c.shot, c.landing.x, c.landing.y);
    std::vector<std::pair<GridCell, int>> removed;
    for (const Bubble* b : play.executedKills) removed.emplace_back(b->Cell(), b->dieDelayCount);
    EXPECT_EQ(removed, c.removed);
    for (const Bubble* b : play.executedKills) {
        EXPECT_EQ(b->rootDelay.Get(), shot);
        EXPECT_EQ(std::ranges::count(*board->getBubbleList(), b), 0) << "off the board before it pops";
    }
    const bool eliminating = !c.removed.empty();
    EXPECT_EQ(play.combos, (std::vector<int>{eliminating ? 1 : 0}));
    EXPECT_EQ(play.polylines, (std::vector<int>{static_cast<int>(c.removed.size())}));
    if (!eliminating) {
        for (const Bubble* n : shot->linkedBubbles) EXPECT_EQ(n->hitBubble.Get(), shot) << "a miss shakes";
    }
    EXPECT_TRUE(board->_nextProcessList.empty());
    EXPECT_TRUE(board->_connectedList.empty());
}

// Red 3, yellow 2, blue 5, green 1; 311 a red under ice, 17 metal, 18 diamond, 20 gold, 22 bomb.
INSTANTIATE_TEST_SUITE_P(
    Groups, GroupTest,
    ::testing::Values(
        GroupCase{"TwoOfAColourAreNoMatch", {{4, 0, 3, 0}}, 3, {4, -1}, {}},
        GroupCase{"TheShotAndTwoMakeThree",
                  {{4, 0, 3, 0}, {5, 0, 3, 0}, {6, 0, 2, 0}},
                  3,
                  {4, -1},
                  {{{4, -1}, 0}, {{4, 0}, 1}, {{5, 0}, 2}}},
        // (1, 0) is two hexagonal steps from (0, -2), and |dx| + |dy| = 3.
        GroupCase{"DistancesAreGridCoordinatesNotSteps",
                  {{0, 0, 2, 0}, {1, 0, 3, 0}, {0, -1, 3, 0}},
                  3,
                  {0, -2},
                  {{{0, -2}, 0}, {{0, -1}, 1}, {{1, 0}, 3}}},
        GroupCase{"IceIsLeftOutOfTheGroup", {{4, 0, 3, 0}, {5, 0, 311, 0}}, 3, {4, -1}, {}},
        GroupCase{"UniversalTakesEveryColourOfThreeAndItself",
                  {{4, 0, 2, 0}, {5, 0, 2, 0}, {3, -1, 5, 0}},
                  7,
                  {4, -1},
                  {{{4, 0}, 1}, {{5, 0}, 2}, {{4, -1}, 0}}},
        GroupCase{"UniversalAloneStillGoes", {{4, 0, 2, 0}, {3, -1, 5, 0}}, 7, {4, -1}, {{{4, -1}, 0}}},
        // The bomb pulls in what a prop may remove around it; the diamond is refused.
        GroupCase{"TheBombPullsInItsNeighbours",
                  {{4, 0, 22, 0}, {3, 0, 17, 0}, {5, 0, 18, 0}, {2, 0, 1, 0}},
                  3,
                  {4, -1},
                  {{{4, -1}, 0}, {{4, 0}, 1}, {{3, 0}, 2}}},
        // Gold pops with the shot however small the group, and the search stops at it.
        GroupCase{
            "GoldGoesWithTheShot", {{4, 0, 20, 0}, {3, 0, 3, 0}}, 3, {4, -1}, {{{4, -1}, 0}, {{4, 0}, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardResolutionTest, AShotThatSetsOffAnActionDropsOnlyOnceTheActionIsOver) {
    // The shot lands under the mirror, which alone holds up the green at (5, -1).
    Build({{5, 0, 40, 0}, {5, -1, 1, 0}});
    Bubble* green = At(5, -1);
    Land(3, 4, -1);
    EXPECT_TRUE(play.executedKills.empty()) << "the mirror's action removes, not the pop list";
    EXPECT_EQ(play.combos, (std::vector<int>{1}));
    EXPECT_FALSE(EliminateActionManager::Instance().IsEniminate()) << "the mirror is over at once";
    EXPECT_EQ(play.DropList, (List{green}));
    EXPECT_EQ(play.CurrentShootStatus(), ShootStatus::ComputeEnd);
    EXPECT_TRUE(board->getBubbleList()->empty());
}

TEST_F(BoardResolutionTest, ACoverLosesALayerInsteadOfPopping) {
    Build({{4, 0, 3, 0}, {5, 0, 307, 0}});  // (5, 0) a red under a chain
    Bubble* chained = At(5, 0);
    ASSERT_EQ(chained->killNum, 1);
    Land(3, 4, -1);
    EXPECT_EQ(Cells(play.executedKills), (std::vector<GridCell>{{4, -1}, {4, 0}}));
    ASSERT_EQ(play.coverLists.size(), 1u);
    EXPECT_EQ(Cells(play.coverLists[0]), (std::vector<GridCell>{{4, -1}, {4, 0}, {5, 0}}))
        << "the controller takes the layer of every member that has one";
    EXPECT_EQ(At(5, 0), chained) << "stays on the board";
    EXPECT_EQ(play.polylines, (std::vector<int>{2}));
}

TEST_F(BoardResolutionTest, AWalkThatMeetsABubbleItCannotAskStopsWithWhatItFound) {
    Build({{4, 0, 3, 0}, {5, 0, 3, 0}, {6, 0, 3, 0}});
    At(5, 0)->component.reset();
    platform::LogCapture log;
    Land(3, 4, -1);
    EXPECT_TRUE(log.Contains("::::::::::::::::::::"));
    EXPECT_TRUE(play.executedKills.empty()) << "the shot and (4, 0) alone are no group";
    EXPECT_EQ(play.combos, (std::vector<int>{0}));
}

TEST_F(BoardResolutionTest, ABlackHoleNearestTheShotAbsorbsIt) {
    // The left neighbour (0.455 away) is nearer than the two above (0.459): the black hole.
    Build({{3, -1, 19, 0}, {4, 0, 3, 0}, {5, 0, 3, 0}});
    Bubble* shot = Land(3, 4, -1);
    EXPECT_TRUE(play.combos.empty()) << "the black hole ends the shot itself";
    EXPECT_TRUE(play.executedKills.empty());
    EXPECT_EQ(std::ranges::count(*board->getBubbleList(), shot), 0);
    EXPECT_TRUE(play._flyingBubbles.empty());
}

TEST_F(BoardResolutionTest, EveryBubbleCutOffFromTheTopRowDropsAfterThePops) {
    // Row 0: green at 0, reds at 4 and 5; below the reds hang a blue and two yellows, below the
    // green one green.
    Build({{0, 0, 1, 0},
           {4, 0, 3, 0},
           {5, 0, 3, 0},
           {0, -1, 1, 0},
           {4, -1, 5, 0},
           {4, -2, 2, 0},
           {5, -2, 2, 0}});
    const List hanging{At(4, -1), At(4, -2), At(5, -2)};
    Land(3, 6, 0);
    EXPECT_TRUE(play.DropList.empty()) << "nothing drops before the pops are over";
    FinishPops();
    EXPECT_EQ(play.DropList, hanging);
    EXPECT_EQ(play.CurrentShootStatus(), ShootStatus::ComputeEnd);
    EXPECT_EQ(Cells(*board->getBubbleList()), (std::vector<GridCell>{{0, 0}, {0, -1}}));
    EXPECT_TRUE(At(0, 0)->linkedBubbles == List{At(0, -1)});
    for (const Bubble* b : *board->getBubbleList()) EXPECT_FALSE(b->isSafetyBubble) << "marks cleared";

    // Nothing left to cut off: nothing drops, and the drop is still known.
    play.DropList.clear();
    play.SetCurrentShootStatus(ShootStatus::Idle);
    board->DropClear();
    EXPECT_TRUE(play.DropList.empty());
    EXPECT_EQ(play.CurrentShootStatus(), ShootStatus::ComputeEnd);
}

TEST_F(BoardResolutionTest, WaterSpreadsOneWaveAfterEachMiss) {
    // Row -1: water (colour 1) at 3 and 7 among plain bubbles; row 0 holds them up.
    std::vector<CellRecord> records;
    for (int x = 0; x < 9; ++x) records.push_back({x, 0, 4 + x % 2, 0});
    for (int x = 0; x < 10; ++x) records.push_back({x, -1, x == 3 || x == 7 ? 110 : 4 + x % 2, 0});
    Build(records);
    auto water = [this] {
        std::vector<std::pair<GridCell, int>> covers;
        for (const Bubble* b : *board->getBubbleList())
            if (b->special == 10) covers.emplace_back(b->Cell(), b->beInfectedWave);
        std::ranges::sort(covers, {}, [](const auto& c) { return c.first.x * 100 - c.first.y; });
        return covers;
    };

    Land(6, 10, 0);  // alone in the corner: a miss
    EXPECT_EQ(play.combos, (std::vector<int>{0}));
    EXPECT_EQ(water(),
              (std::vector<std::pair<GridCell, int>>{{{2, -1}, 2}, {{3, -1}, 1}, {{6, -1}, 2}, {{7, -1}, 1}}))
        << "each turns the plain bubble on its left";
    EXPECT_EQ(At(2, -1)->ID, 4) << "keeps its colour";

    Land(6, 10, -2);  // below a bubble of another colour: another miss
    EXPECT_EQ(water(),
              (std::vector<std::pair<GridCell, int>>{
                  {{1, -1}, 3}, {{2, -1}, 2}, {{3, -1}, 1}, {{5, -1}, 3}, {{6, -1}, 2}, {{7, -1}, 1}}))
        << "only the newest wave spreads";
}

TEST_F(BoardResolutionTest, IceSpreadsAsIceAndASpreaderWithNoFreeCellSearchesItsNeighbours) {
    // None of the five cells of the ice at (0, -1) holds a plain bubble; its linked (0, 0) does.
    Build({{0, 0, 4, 0}, {1, 0, 17, 0}, {0, -1, 211, 0}, {1, -1, 17, 0}, {0, -2, 17, 0}, {1, -2, 17, 0}});
    Land(6, 10, 0);
    Bubble* frozen = At(0, 0);
    EXPECT_EQ(frozen->special, 11) << "the newest wave's spreader is ice";
    EXPECT_EQ(frozen->ID, 4);
    EXPECT_EQ(frozen->killNum, 2);
    EXPECT_EQ(frozen->beInfectedWave, 2);
}

TEST_F(BoardResolutionTest, WhenTheNewestWaveCannotSpreadTheOldestWithAPlainNeighbourConvertsOne) {
    // The water of wave 2 at (0, 0) meets only metal; the water of wave 1 at (6, 0) has plain
    // neighbours at (7, 0) and, beyond it, (8, 0).
    Build({{0, 0, 510, 0}, {1, 0, 17, 0}, {0, -1, 17, 0}, {6, 0, 110, 0}, {7, 0, 4, 0}, {8, 0, 4, 0}});
    At(0, 0)->beInfectedWave = 2;
    Land(6, 10, 0);
    EXPECT_EQ(At(7, 0)->special, 10);
    EXPECT_EQ(At(7, 0)->beInfectedWave, 3);
    EXPECT_EQ(At(8, 0)->special, 0) << "exactly one";
}

// A water cover walled in by metal, with two plain bubbles among its five spreading cells: the first
// of them in the spreading order turns. The lower and upper diagonals lie in different columns on odd
// and even rows.
struct SpreadCase {
    const char* name;
    GridCell water;
    GridCell first;
    GridCell second;
};

void PrintTo(const SpreadCase& c, std::ostream* os) {
    *os << c.name;
}

class SpreadTest : public ShotFixture, public ::testing::WithParamInterface<SpreadCase> {};

TEST_P(SpreadTest, ACoverSpreadsToTheFirstPlainCellOfItsOrder) {
    const SpreadCase& c = GetParam();
    std::vector<CellRecord> records;
    for (int y = 0; y >= -3; --y) {
        for (int x = 0; x < RowWidth(y); ++x) {
            const GridCell cell{x, y};
            if (cell == GridCell{10, 0}) continue;  // where the shot lands
            const int id = cell == c.water ? 110 : cell == c.first || cell == c.second ? 4 : 17;
            records.push_back({x, y, id, 0});
        }
    }
    Build(records);
    Land(6, 10, 0);
    EXPECT_EQ(At(c.first.x, c.first.y)->special, 10);
    EXPECT_EQ(At(c.second.x, c.second.y)->special, 0);
}

INSTANTIATE_TEST_SUITE_P(OddAndEvenRows, SpreadTest,
                         ::testing::Values(SpreadCase{"OddRowOwnColumnBelow", {3, -1}, {3, -2}, {4, -2}},
                                           SpreadCase{"OddRowOtherDiagonalBelow", {3, -1}, {4, -2}, {4, 0}},
                                           SpreadCase{"OddRowDiagonalAbove", {3, -1}, {4, 0}, {3, 0}},
                                           SpreadCase{"EvenRowOwnColumnBelow", {3, -2}, {3, -3}, {2, -3}},
                                           SpreadCase{"EvenRowOtherDiagonalBelow", {3, -2}, {2, -3}, {2, -1}},
                                           SpreadCase{"EvenRowDiagonalAbove", {3, -2}, {2, -1}, {3, -1}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
