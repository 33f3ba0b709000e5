/*
 * Checks the grid's rules without an engine: which bubbles are neighbours, how a contact becomes a
 * landing cell, and which rows count as in view. Boards grow one bubble at a time, each normally
 * linked to those already there, so link order can depend on build order. Rows count down from 0
 * at the top; even rows hold 11 cells, odd rows hold 10 and sit half a cell to the right, which is
 * why neighbour columns depend on the row. Results are compared with lists written by hand or with
 * a plain scan.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "GridFixture.h"
#include "board/GlobalData.h"
#include "board/grid/GridModel.h"

namespace {

std::vector<GridCell> CellsOf(const std::vector<CellBubble*>& list) {
    std::vector<GridCell> cells;
    for (const CellBubble* b : list) cells.push_back(b->Cell());
    return cells;
}

bool Contains(const std::vector<CellBubble*>& list, const CellBubble* b) {
    return std::ranges::find(list, b) != list.end();
}

TEST(GridLinks, ABubbleLinksItsNeighboursInVisitOrderLeftUpperRightThenLower) {
    for (int y : {-2, -3}) {  // an even and an odd row
        CellBoard board;
        const GridCell centre{4, y};
        // Built in an order unlike the visit order, the centre last.
        for (BubbleSiteType site :
             {BubbleSiteType::RightBottom, BubbleSiteType::Right, BubbleSiteType::LeftUp,
              BubbleSiteType::LeftBottom, BubbleSiteType::Left, BubbleSiteType::RightUp}) {
            const GridCell cell = NeighbourCell(centre, site);
            board.Add(cell.x, cell.y);
        }
        // All six neighbours are on the board by now, so this one linking pass fills the centre's
        // links in visit order, whatever the build order was. For (4, -2) that is (3, -2), (3,
        // -1), (4, -1), (5, -2), (3, -3), (4, -3).
        CellBubble& b = board.Add(centre.x, centre.y);
        const std::vector<GridCell> expected = {
            NeighbourCell(centre, BubbleSiteType::Left),
            NeighbourCell(centre, BubbleSiteType::LeftUp),
            NeighbourCell(centre, BubbleSiteType::RightUp),
            NeighbourCell(centre, BubbleSiteType::Right),
            NeighbourCell(centre, BubbleSiteType::LeftBottom),
            NeighbourCell(centre, BubbleSiteType::RightBottom),
        };
        EXPECT_EQ(CellsOf(b.linkedBubbles), expected) << "row " << y;
    }
}

TEST(GridLinks, AfterABuildEveryBubbleHoldsExactlyItsOccupiedNeighboursBothWays) {
    CellBoard board;
    // A ragged board: gaps, edges and a prop among ordinary bubbles built before and after it.
    for (int r = 0; r < 6; ++r) {
        for (int x = 0; x < RowWidth(-r); ++x) {
            if ((x * 7 + r * 3) % 5 == 0) continue;
            if (x == 5 && r == 2) {
                // A prop joins the list without being linked, as the level controller places props.
                board.list.push_back(&board.storage.emplace_back(CellBubble{1001, x, -r, {}, {}}));
                continue;
            }
            board.Add(x, -r, 1 + x % 6);
        }
    }
    for (CellBubble* b : board.list) {
        if (b->ID >= 1000) {
            EXPECT_TRUE(b->linkedBubbles.empty()) << "a prop links nobody";
            continue;
        }
        std::set<std::pair<int, int>> expected;
        for (BubbleSiteType site :
             {BubbleSiteType::Left, BubbleSiteType::LeftUp, BubbleSiteType::RightUp, BubbleSiteType::Right,
              BubbleSiteType::LeftBottom, BubbleSiteType::RightBottom}) {
            // The expected set comes from looking up each neighbouring cell afresh. Cells outside
            // the grid find nobody, and a prop is left out although the look-up returns it.
            const CellBubble* n = GetBubbleAtGrid(board.list, NeighbourCell(b->Cell(), site));
            if (n && n->ID < 1000) expected.insert({n->_positionX, n->_positionY});
        }
        std::set<std::pair<int, int>> actual;
        for (const CellBubble* n : b->linkedBubbles) {
            actual.insert({n->_positionX, n->_positionY});
            EXPECT_TRUE(Contains(n->linkedBubbles, b)) << "links are symmetric";
            EXPECT_LT(n->ID, 1000);
        }
        EXPECT_EQ(actual, expected);
        // The set has dropped duplicates, so a size equal to the vector's shows that no neighbour
        // was linked twice.
        EXPECT_EQ(actual.size(), b->linkedBubbles.size()) << "nobody twice";
    }
}

TEST(GridLinks, GhostLinksOneWayKillModeBothWaysWithinItsListAndUnplacedBubblesNever) {
    CellBoard board;
    CellBubble& left = board.Add(2, 0);
    CellBubble& right = board.Add(4, 0);

    // The ghost is not in the list. It takes links to its neighbours but they take none to it, so
    // nothing on the board refers to it afterwards.
    CellBubble ghost{1, 3, 0, {}, {}};
    SetBubbleLinks(board.list, ghost, true, false, nullptr);
    EXPECT_EQ(CellsOf(ghost.linkedBubbles), (std::vector<GridCell>{{2, 0}, {4, 0}}));
    EXPECT_FALSE(Contains(left.linkedBubbles, &ghost));

    CellBubble prop{1001, 3, 0, {}, {}};
    // A prop's id keeps it from being chosen as a neighbour, not from choosing neighbours itself.
    SetBubbleLinks(board.list, prop, true, false, nullptr);
    EXPECT_EQ(prop.linkedBubbles.size(), 2u) << "a linked prop does link to its neighbours";

    const std::vector<CellBubble*> killList = {&right};
    CellBubble shot{1, 3, 0, {}, {}};
    SetBubbleLinks(board.list, shot, false, true, &killList);
    // The repeated call must add nothing. The bubble at (2, 0) touches the shot too, but it is not
    // in the kill list and so stays out on both sides.
    SetBubbleLinks(board.list, shot, false, true, &killList);
    EXPECT_EQ(shot.killLinkedBubbles, (std::vector<CellBubble*>{&right}));
    EXPECT_EQ(right.killLinkedBubbles, (std::vector<CellBubble*>{&shot}));
    EXPECT_TRUE(left.killLinkedBubbles.empty());

    CellBubble unplaced{1, -1, -1, {}, {}};
    // (0, -1) is the right neighbour of (-1, -1), so cell arithmetic alone would link the two. The
    // empty result shows that an unplaced bubble is turned away.
    board.Add(0, -1);
    SetBubbleLinks(board.list, unplaced, false, false, nullptr);
    EXPECT_TRUE(unplaced.linkedBubbles.empty());
}

TEST(GridLinks, LinkCellsAreClampedIntoTheGrid) {
    struct Case {
        int x, y;
        BubbleAround around;
        GridCell expected;
    };
    // Columns are clamped to the width of the target row, not the starting one: right top of (10,
    // -2) is column 10 of row -1, which ends at 9, while right bottom of (9, -1) may reach 10 in
    // row -2. Values that name no direction give (0, 0).
    const Case cases[] = {
        {0, 0, BubbleAround::LeftTop, {0, 0}},         {10, -1, BubbleAround::Right, {9, -1}},
        {3, -1, BubbleAround::LeftTop, {3, 0}},        {3, -1, BubbleAround::RightTop, {4, 0}},
        {3, -1, BubbleAround::LeftBottom, {3, -2}},    {3, -1, BubbleAround::RightBottom, {4, -2}},
        {3, -2, BubbleAround::LeftTop, {2, -1}},       {3, -2, BubbleAround::RightTop, {3, -1}},
        {0, 0, BubbleAround::LeftBottom, {0, -1}},     {10, -2, BubbleAround::RightTop, {9, -1}},
        {9, -1, BubbleAround::RightBottom, {10, -2}},  {4, -4, BubbleAround::Center, {4, -4}},
        {4, -4, static_cast<BubbleAround>(7), {0, 0}}, {4, -4, static_cast<BubbleAround>(-1), {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetBubbleLinks(c.x, c.y, c.around), c.expected)
            << c.x << "," << c.y << " around " << static_cast<int>(c.around);
    }
    // Without a direction the six cells come clockwise from the left, so lower right precedes
    // lower left. Linking visits those two the other way round.
    EXPECT_EQ(GetBubbleLinks(3, -1),
              (std::array<GridCell, 6>{GridCell{2, -1}, {3, 0}, {4, 0}, {4, -1}, {4, -2}, {3, -2}}));
}

TEST(GridLookups, SiteLookUpsReportCellsOutsideTheRowAndSkipProps) {
    CellBoard board;
    board.Add(10, -2);
    board.Add(9, -1);
    board.Add(0, -2, 4);
    board.Add(1, -1, 1003);
    struct Case {
        int x, y;
        BubbleSiteType site;
        GridCell pos;
        int id;  // 0: none
    };
    // Unlike the clamped links, a site past the end of its row gives kNoCell: the upper right of
    // (10, -2) would be column 10 of row -1. An empty cell or a prop gives no bubble but still
    // reports its cell.
    const Case cases[] = {
        {10, -2, BubbleSiteType::RightUp, kNoCell, 0}, {9, -1, BubbleSiteType::Right, kNoCell, 0},
        {10, 0, BubbleSiteType::Right, kNoCell, 0},    {0, -1, BubbleSiteType::LeftBottom, {0, -2}, 4},
        {0, -1, BubbleSiteType::Right, {1, -1}, 0},  // a prop: none, but the cell is written
        {10, -2, BubbleSiteType::LeftUp, {9, -1}, 1},  {3, -5, BubbleSiteType::RightBottom, {4, -6}, 0},
        {5, 0, BubbleSiteType::LeftUp, {4, 1}, 0},  // the row is not bounded
    };
    for (const Case& c : cases) {
        // (7, 7) is not among the expected answers, so a look-up that left pos unwritten would
        // show.
        GridCell pos{7, 7};
        const CellBubble* b = GetBubbleBySite(board.list, c.x, c.y, c.site, pos);
        EXPECT_EQ(pos, c.pos) << c.x << "," << c.y << " site " << static_cast<int>(c.site);
        EXPECT_EQ(b ? b->ID : 0, c.id) << c.x << "," << c.y << " site " << static_cast<int>(c.site);
    }
    GridCell pos{7, 7};
    EXPECT_EQ(GetBubbleBySite(board.list, 9, -1, static_cast<BubbleSiteType>(6), pos), nullptr);
    EXPECT_EQ(pos, kNoCell);
}

TEST(GridLookups, CellLookUpTakesTheFirstCarrierAndSkipsEmptyEntries) {
    CellBubble a{2, 1, -1, {}, {}};
    CellBubble b{3, 1, -1, {}, {}};
    // The null entry comes first, so the scan must pass it before it can compare a cell. Both
    // bubbles sit in (1, -1), and the earlier one wins.
    const std::vector<CellBubble*> list = {nullptr, &a, &b};
    EXPECT_EQ(GetBubbleAtGrid(list, {1, -1}), &a);
    EXPECT_EQ(GetBubbleAtGrid(list, {1, -2}), nullptr);
}

// The cell index answers every cell as the scan does while the list changes under it in the ways the
// game changes it.
TEST(GridLookups, CellIndexAnswersAsTheScanThroughChangesOfTheList) {
    CellBoard board;
    CellBoard::Fill(board, 3);
    CellIndex<CellBubble> index;
    CellBubble outside{1, 12, -1, {}, {}};  // a column past the grid: the index leaves it to the scan
    CellBubble deep{1, 3, -40, {}, {}};     // a row far below the index's rows so far
    CellBubble twin{1, 0, 0, {}, {}};       // a second bubble in a taken cell
    // Sweeps a range wider than the grid, so that columns -1, 11 and 12, row 1 and the far row -40
    // are compared too. A failed ASSERT leaves only this lambda, and the later steps still run.
    const auto agrees = [&](const char* step) {
        for (int y = 1; y >= -41; --y) {
            for (int x = -1; x <= 12; ++x) {
                ASSERT_EQ(index.Find(board.list, {x, y}), GetBubbleAtGrid(board.list, {x, y}))
                    << step << " at (" << x << ", " << y << ")";
            }
        }
    };
    agrees("first look-up");
    board.list.push_back(&outside);
    index.Appended(board.list);
    board.list.push_back(&deep);
    index.Appended(board.list);
    board.list.push_back(&twin);
    index.Appended(board.list);
    agrees("appended");
    std::erase(board.list, board.list[4]);
    agrees("one taken off");
    // Moved into a free cell, the list's size kept: its old cell no longer answers it.
    const GridCell old = board.list[7]->Cell();
    // The index is not told of the move, and the list keeps its length. An entry therefore has to
    // be checked against the bubble's present cell; a stored pointer alone would still answer for
    // (8, 0).
    board.list[7]->_positionX = 9;
    board.list[7]->_positionY = -3;
    EXPECT_EQ(index.Find(board.list, old), nullptr);
    agrees("moved");
    std::erase(board.list, board.list[0]);
    board.list.push_back(&board.storage.emplace_back(CellBubble{1, 5, -3, {}, {}}));
    // One removal and one addition leave the length as it was, so the length cannot give the
    // change away and the index has to be told. With the first bubble gone, the twin now answers
    // for (0, 0).
    index.Invalidate();
    agrees("one off and one on, invalidated");
    board.list.clear();
    agrees("emptied");
}

// The landing cell: hit bubble at cell (5, -3) of a board whose origin is at (0.3, 1).
class LandingTest : public ::testing::Test {
  protected:
    static constexpr float kBoardX = 0.3f;
    static constexpr float kBoardY = 1;
    CellBoard board;
    // The callback reads board at each call, so bubbles added or swapped in later are seen.
    LandingBoard landing{kBoardX, kBoardY, [this](GridCell c) { return board.Occupied(c); }};

    platform::Vec2 World(GridCell cell) const {
        const platform::Vec3 p = GlobalData::GetMapLocalPosition(cell.x, cell.y);
        return {kBoardX + p.x, kBoardY + p.y};
    }
    GridCell Land(GridCell hitCell, float dx, float dy) {
        const platform::Vec2 centre = World(hitCell);
        return CheckPos({centre.x + dx, centre.y + dy}, LandingHit{hitCell, centre}, landing);
    }
};

TEST_F(LandingTest, TheSideAndHeightOfTheContactChooseTheCellThenItsPartner) {
    const GridCell hit{5, -3};  // odd row: upper neighbours (5, -2), (6, -2); lower (5, -4), (6, -4)
    board.Add(hit.x, hit.y);
    const float r = GlobalData::Bubble_Radius;
    struct Case {
        const char* what;
        float dx, dy;
        std::vector<GridCell> taken;
        GridCell expected;
    };
    // Left or right comes from the sign of dx, above from dy greater than 0. Up to one radius
    // sideways picks the upper or lower neighbour, beyond it the side one; the other of the two is
    // the partner tried when the pick is taken. With both taken, distance decides: from (0.1,
    // -0.1) the lower left centre at (-0.225, -0.4) is about 0.44 away and the upper right at
    // (0.23, 0.4) about 0.52, so (5, -4) wins.
    const std::vector<Case> cases = {
        {"right, above, within a radius", 0.1f, 0.1f, {}, {6, -2}},
        {"right, above, within a radius, upper right taken", 0.1f, 0.1f, {{6, -2}}, {6, -3}},
        {"right, above, exactly one radius out", r, 0.1f, {}, {6, -2}},
        {"right, above, beyond a radius", r + 0.01f, 0.05f, {}, {6, -3}},
        {"right, above, beyond a radius, right taken", r + 0.01f, 0.05f, {{6, -3}}, {6, -2}},
        {"right, level counts as below", 0.1f, 0, {}, {6, -4}},
        {"right, below, within a radius", 0.1f, -0.1f, {}, {6, -4}},
        {"right, below, within a radius, lower right taken", 0.1f, -0.1f, {{6, -4}}, {6, -3}},
        {"right, below, beyond a radius", r + 0.01f, -0.1f, {}, {6, -3}},
        {"left, above, within a radius", -0.1f, 0.1f, {}, {5, -2}},
        {"left, above, beyond a radius", -r - 0.01f, 0.1f, {}, {4, -3}},
        {"left, above, beyond a radius, left taken", -r - 0.01f, 0.1f, {{4, -3}}, {5, -2}},
        {"left, below, within a radius", -0.1f, -0.1f, {}, {5, -4}},
        {"left, below, within a radius, lower left taken", -0.1f, -0.1f, {{5, -4}}, {4, -3}},
        {"left, below, beyond a radius", -r - 0.01f, -0.2f, {}, {4, -3}},
        // Both the choice and its partner taken: the free neighbour nearest the contact.
        {"right, below, both taken", 0.1f, -0.1f, {{6, -4}, {6, -3}}, {5, -4}},
        {"left, above, both taken", -0.1f, 0.1f, {{5, -2}, {4, -3}}, {6, -2}},
        // On the centre's x the hit bubble's own cell would be chosen: the nearest free neighbour.
        {"on the centre's x, below", 0, -0.2f, {{6, -4}}, {5, -4}},
        {"on the centre's x, above", 0, 0.2f, {{5, -2}}, {6, -2}},
    };
    for (const Case& c : cases) {
        CellBoard fresh;
        fresh.Add(hit.x, hit.y);
        for (GridCell t : c.taken) fresh.Add(t.x, t.y);
        // The list points into the storage, so both must be swapped together. Swapping a deque
        // keeps pointers to its elements valid, whereas a list swapped alone would point at
        // bubbles that go away with fresh at the end of the pass.
        std::swap(board.storage, fresh.storage);
        std::swap(board.list, fresh.list);
        EXPECT_EQ(Land(hit, c.dx, c.dy), c.expected) << c.what;
        EXPECT_FALSE(board.Occupied(Land(hit, c.dx, c.dy))) << c.what;
    }
}

TEST_F(LandingTest, NeighboursOutsideTheGridAreClampedOrPassedOver) {
    board.Add(10, 0);
    // Upper right of (10, 0) clamps to (10, 0) itself, taken: its partner, right, clamps there too;
    // of the neighbours in the grid the left one is nearest.
    EXPECT_EQ(Land({10, 0}, 0.1f, 0.1f), (GridCell{9, 0}));
    // Every neighbour taken: no free cell.
    for (GridCell c : {GridCell{9, 0}, {9, -1}}) board.Add(c.x, c.y);
    // (10, -1) lies outside its ten-cell row, so (9, 0) and (9, -1) are all the neighbours (10, 0)
    // has in the grid.
    EXPECT_EQ(Land({10, 0}, -0.1f, -0.1f), kNoCell);
}

TEST_F(LandingTest, ACeilingContactLandsInRowZeroAtTheColumnOfItsX) {
    auto ceiling = [this](float x) { return CheckPos({kBoardX + x, kBoardY + 0.1f}, std::nullopt, landing); };
    // The column is x over the diameter, not the pitch: 0.9 / 0.45 = 2, 1.2 / 0.45 = 2.67.
    EXPECT_EQ(ceiling(0.9f), (GridCell{2, 0}));
    EXPECT_EQ(ceiling(1.2f), (GridCell{3, 0}));
    // Halves go to the even whole number, so 2.5 goes down and 3.5 goes up.
    EXPECT_EQ(RoundHalfEven(2.5f), 2);
    EXPECT_EQ(RoundHalfEven(3.5f), 4);
    EXPECT_EQ(ceiling(-1), (GridCell{0, 0}));  // clamped
    EXPECT_EQ(ceiling(9), (GridCell{10, 0}));
    board.Add(2, 0);
    EXPECT_EQ(ceiling(0.9f), (GridCell{1, 0})) << "taken, the left one free: left";
    board.Add(1, 0);
    EXPECT_EQ(ceiling(0.9f), (GridCell{3, 0})) << "taken, the left one too: right";
    board.Add(3, 0);
    // Column 0 is 0.9 from the contact, while column 4, centred at 4 x 0.455 = 1.82, is 0.92 away.
    EXPECT_EQ(ceiling(0.9f), (GridCell{0, 0})) << "right taken too: the nearest free cell of row 0";
    for (int x = 0; x < 11; ++x) {
        if (!board.Occupied({x, 0})) board.Add(x, 0);
    }
    EXPECT_EQ(ceiling(0.9f), kNoCell) << "a full top row has no cell";
}

TEST(GridAreas, EightRowsAreAllViewableAndOrdinaryLeavesOutSpecialIds) {
    CellBoard board;
    CellBoard::Fill(board, 8);
    board.list[3]->ID = 17;   // metal
    board.list[40]->ID = 39;  // lightning
    std::vector<CellBubble*> sorted;
    std::vector<CellBubble*> out;
    // The caller supplies both buffers. The next call reuses them, so its count also shows that
    // the first result was cleared out.
    const auto* all = GetViewableAreaBubbles(board.list, 11, false, sorted, out);
    ASSERT_EQ(all, &out) << "the reused list itself";
    EXPECT_EQ(out.size(), board.list.size());
    EXPECT_TRUE(std::ranges::is_sorted(out, std::greater<>{}, &CellBubble::_positionY)) << "top rows first";
    GetViewableAreaBubbles(board.list, 11, true, sorted, out);
    EXPECT_EQ(out.size(), board.list.size() - 2);
    EXPECT_FALSE(Contains(out, board.list[3]));
    EXPECT_EQ(GetAllScreenBubbles(board.list, 11, -7).size(), board.list.size());

    const std::vector<CellBubble*> empty;
    // An empty board yields null, not an empty list, so a caller must test the result before
    // reading it.
    EXPECT_EQ(GetViewableAreaBubbles(empty, 11, false, sorted, out), nullptr);
}

TEST(GridAreas, TwelveRowsWithTheLowestInRowElevenAreAllOnScreen) {
    CellBoard board;
    CellBoard::Fill(board, 12);
    EXPECT_EQ(GetAllScreenBubbles(board.list, 11, -11).size(), board.list.size());
    // With the lowest row at 12 the lowest eleven rows are 2 to 12: rows 0 and 1 drop out.
    const auto lower = GetAllScreenBubbles(board.list, 11, -12);
    // The lowest row is taken from the argument, not from the list, which still ends at row -11.
    // The two dropped rows hold 11 + 10 = 21 bubbles.
    EXPECT_EQ(lower.size(), board.list.size() - 21);
    EXPECT_TRUE(std::ranges::all_of(lower, [](const CellBubble* b) { return b->_positionY <= -2; }));
    std::vector<CellBubble*> sorted;
    std::vector<CellBubble*> out;
    // The same board loses the 11 bubbles of row 0 here although GetAllScreenBubbles kept them for
    // a lowest row of -11: the two areas differ at twelve rows.
    GetViewableAreaBubbles(board.list, 11, false, sorted, out);
    EXPECT_EQ(out.size(), board.list.size() - 11) << "rows 1 to 11";
}

TEST(GridAreas, TwentyRowsKeepTheLowestElevenAndMachinesOfTheLowestNine) {
    CellBoard board;
    CellBoard::Fill(board, 20);
    std::vector<CellBubble*> sorted;
    std::vector<CellBubble*> out;
    GetViewableAreaBubbles(board.list, 11, false, sorted, out);
    std::set<int> rows;
    for (const CellBubble* b : out) rows.insert(b->_positionY);
    EXPECT_EQ(rows, (std::set<int>{-19, -18, -17, -16, -15, -14, -13, -12, -11, -10, -9}));
    EXPECT_EQ(out.front()->_positionY, -9);
    EXPECT_EQ(out.back()->_positionY, -19);

    const auto screen = GetAllScreenBubbles(board.list, 11, -19);
    EXPECT_EQ(screen.size(), out.size());
    EXPECT_EQ(screen.front()->_positionY, -9) << "list order, not sorted";

    // Rows 0, 10, 14, 18 and 19; the lowest nine rows are 11 to 19.
    for (int i : {5, 110, 150, 195, 205}) board.list[i]->ID = 41;
    // Two neighbouring rows hold 21 bubbles, so index 110 falls in row 10 (105 to 115) and 150 in
    // row 14 (147 to 157). Row 10 is inside the eleven-row window, yet its machine is left out
    // because this window has nine rows. The result starts with the lowest row.
    const auto machines = GetAllMachineBubble(board.list, -19);
    EXPECT_EQ(machines, (std::vector<CellBubble*>{board.list[205], board.list[195], board.list[150]}));
}

TEST(GridAreas, TheViewableSortKeepsTheOrderWithinARow) {
    CellBoard board;
    // The lower row is added first and its columns are out of order, so both a missing row sort
    // and an added sort by column would show.
    for (int x : {7, 2, 9}) board.Add(x, -1);
    for (int x : {4, 1}) board.Add(x, 0);
    std::vector<CellBubble*> sorted;
    std::vector<CellBubble*> out;
    GetViewableAreaBubbles(board.list, 11, false, sorted, out);
    EXPECT_EQ(CellsOf(out), (std::vector<GridCell>{{4, 0}, {1, 0}, {7, -1}, {2, -1}, {9, -1}}));
}

}  // namespace
