/*
 * Checks the arithmetic of the staggered grid: where a cell lies, how wide its row is and which
 * cells surround it. Rows count downwards from 0 into negative numbers, and odd rows are shifted
 * right and one cell shorter. Three lookups treat the edge differently: NeighbourCell lets a
 * result run outside, SiteCell answers kNoCell when the column does not fit, and LinkCells pulls
 * it back to the nearest cell.
 */
#include <gtest/gtest.h>

#include <array>

#include "board/GlobalData.h"
#include "board/GridCell.h"
#include "platform/core/Vec.h"

namespace {

using Site = BubbleSiteType;

TEST(GridCellTest, CellPositionsShiftOddRowsByARadius) {
    struct Case {
        int x, y;
        platform::Vec3 position;
    };
    // A column is 0.455 wide, a row 0.40 high, and odd rows start 0.225 further right. Cell 9, -1
    // thus lies at 9 * 0.455 + 0.225 = 4.32 and -0.40.
    const Case cases[] = {
        {0, 0, {0, 0, 0}},           {10, 0, {4.55f, 0, 0}},       {0, -1, {0.225f, -0.40f, 0}},
        {9, -1, {4.32f, -0.40f, 0}}, {3, -2, {1.365f, -0.80f, 0}}, {2, -7, {1.135f, -2.80f, 0}},
    };
    for (const Case& c : cases) {
        const platform::Vec3 position = GlobalData::GetMapLocalPosition(c.x, c.y);
        EXPECT_FLOAT_EQ(position.x, c.position.x) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(position.y, c.position.y) << c.x << "," << c.y;
        EXPECT_EQ(position.z, 0);
    }
}

TEST(GridCellTest, DerivedGeometry) {
    EXPECT_FLOAT_EQ(GlobalData::BubbleRadiusAddReduceX(), 0.455f);
    EXPECT_FLOAT_EQ(GlobalData::BubbleRadiusAddReduceY(), 0.40f);
    // The side walls are not mirror images, so neither can be had by negating the other.
    EXPECT_FLOAT_EQ(GlobalData::LeftWall(), -2.215f);
    EXPECT_FLOAT_EQ(GlobalData::RightWall(), 2.175f);
    EXPECT_FLOAT_EQ(GlobalData::TopWall(), 3.775f);
    EXPECT_FLOAT_EQ(GlobalData::BotWall(), -5.325f);
}

TEST(GridCellTest, RowsAlternateElevenAndTenCellsWithMinusOneOdd) {
    EXPECT_EQ(RowWidth(0), 11);
    EXPECT_EQ(RowWidth(-1), 10);
    EXPECT_EQ(RowWidth(-2), 11);
    EXPECT_TRUE(IsOddRow(-1));
    EXPECT_FALSE(IsOddRow(-4));
}

TEST(GridCellTest, NeighboursOfEvenAndOddRows) {
    struct Case {
        GridCell cell;
        Site site;
        GridCell neighbour;
    };
    // Up is y + 1. Going up-left from column 4 leads to column 3 in an even row but stays in
    // column 4 in an odd one, because of the shift.
    const Case cases[] = {
        // Even row: the diagonals lie at x - 1 and x.
        {{4, -2}, Site::Left, {3, -2}},
        {{4, -2}, Site::Right, {5, -2}},
        {{4, -2}, Site::LeftUp, {3, -1}},
        {{4, -2}, Site::RightUp, {4, -1}},
        {{4, -2}, Site::LeftBottom, {3, -3}},
        {{4, -2}, Site::RightBottom, {4, -3}},
        // Odd row: at x and x + 1.
        {{4, -1}, Site::LeftUp, {4, 0}},
        {{4, -1}, Site::RightUp, {5, 0}},
        {{4, -1}, Site::LeftBottom, {4, -2}},
        {{4, -1}, Site::RightBottom, {5, -2}},
        // Not clamped.
        {{0, 0}, Site::LeftBottom, {-1, -1}},
        {{0, 0}, Site::RightBottom, {0, -1}},
        {{10, 0}, Site::Right, {11, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NeighbourCell(c.cell, c.site), c.neighbour)
            << c.cell.x << "," << c.cell.y << " towards " << static_cast<int>(c.site);
    }
}

TEST(GridCellTest, SiteCellsOutsideTheRowAreNoCellButTheRowIsNotTested) {
    struct Case {
        GridCell cell;
        Site site;
        GridCell result;
    };
    // The column is tested against the width of the row it lands in: 10, -1 is refused since that
    // row ends at 9, while 10, -2 is accepted. The row itself may lie above the top, as 2, 1
    // shows, and a value that is no site gives kNoCell.
    const Case cases[] = {
        {{10, 0}, Site::Right, kNoCell},     {{0, -1}, Site::LeftBottom, {0, -2}},
        {{0, 0}, Site::LeftBottom, kNoCell}, {{10, 0}, Site::RightBottom, kNoCell},  // odd rows end at 9
        {{9, -1}, Site::Right, kNoCell},     {{9, -1}, Site::RightBottom, {10, -2}},
        {{3, 0}, Site::LeftUp, {2, 1}},      {{3, 0}, static_cast<Site>(6), kNoCell},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SiteCell(c.cell, c.site), c.result)
            << c.cell.x << "," << c.cell.y << " towards " << static_cast<int>(c.site);
    }
}

// Clamping keeps the list at six entries, so near an edge it can repeat a cell or hold the
// starting cell: from 0, 0 the first three are all 0, 0. Code that walks the list has to cope with
// both.
TEST(GridCellTest, LinkListIsClockwiseFromTheLeftAndClampedIntoTheGrid) {
    using Cells = std::array<GridCell, 6>;
    // Left, LeftTop, RightTop, Right, RightBottom, LeftBottom.
    EXPECT_EQ(LinkCells({4, -2}), (Cells{{{3, -2}, {3, -1}, {4, -1}, {5, -2}, {4, -3}, {3, -3}}}));
    EXPECT_EQ(LinkCells({4, -1}), (Cells{{{3, -1}, {4, 0}, {5, 0}, {5, -1}, {5, -2}, {4, -2}}}));
    // The top-left corner: the column into 0..10, the rows above to row 0.
    EXPECT_EQ(LinkCells({0, 0}), (Cells{{{0, 0}, {0, 0}, {0, 0}, {1, 0}, {0, -1}, {0, -1}}}));
    // The right end of an odd row: its own row into 0..9, the even rows around it into 0..10.
    EXPECT_EQ(LinkCells({9, -1}), (Cells{{{8, -1}, {9, 0}, {10, 0}, {9, -1}, {10, -2}, {9, -2}}}));
}

}  // namespace
