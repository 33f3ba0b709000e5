/*
 * Finds the cells around a cell on a grid whose odd rows are shifted. NeighbourCell does the plain
 * arithmetic, and SiteCell and LinkCells build on it but treat the edges differently: the first
 * reports kNoCell, the second clamps.
 */
#include "board/GridCell.h"

#include <algorithm>

GridCell NeighbourCell(GridCell cell, BubbleSiteType direction) {
    // The columns of the diagonal neighbours: odd rows sit half a column to the right.
    const int left = IsOddRow(cell.y) ? cell.x : cell.x - 1;
    // From (4, -1) the diagonals use columns 4 and 5; from (4, -2) they use 3 and 4.
    const int right = left + 1;
    switch (direction) {
        case BubbleSiteType::Left:
            return {cell.x - 1, cell.y};
        case BubbleSiteType::Right:
            return {cell.x + 1, cell.y};
        case BubbleSiteType::LeftUp:
            return {left, cell.y + 1};
        case BubbleSiteType::RightUp:
            return {right, cell.y + 1};
        case BubbleSiteType::LeftBottom:
            return {left, cell.y - 1};
        case BubbleSiteType::RightBottom:
            return {right, cell.y - 1};
    }
    return kNoCell;
}

GridCell SiteCell(GridCell cell, BubbleSiteType direction) {
    const GridCell next = NeighbourCell(cell, direction);
    // The width is that of the neighbour's row: RightUp of (10, -2) is (10, -1), beyond column 9,
    // so it gives kNoCell.
    if (next.x < 0 || next.x >= RowWidth(next.y)) return kNoCell;
    return next;
}

GridCell ClampCell(GridCell cell) {
    // The row goes first because it sets the width: (10, 1) becomes (10, 0), whereas the width of
    // row 1 would cut the column to 9.
    const int y = std::min(cell.y, 0);
    return {std::clamp(cell.x, 0, RowWidth(y) - 1), y};
}

std::array<GridCell, 6> LinkCells(GridCell cell) {
    constexpr std::array<BubbleSiteType, 6> order = {
        BubbleSiteType::Left,  BubbleSiteType::LeftUp,      BubbleSiteType::RightUp,
        BubbleSiteType::Right, BubbleSiteType::RightBottom, BubbleSiteType::LeftBottom,
    };
    std::array<GridCell, 6> cells;
    // Entries can repeat or equal the cell itself: for (0, 0), Left, LeftUp and RightUp all clamp
    // to (0, 0).
    std::transform(order.begin(), order.end(), cells.begin(),
                   [cell](BubbleSiteType direction) { return ClampCell(NeighbourCell(cell, direction)); });
    return cells;
}
