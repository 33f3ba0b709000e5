#pragma once

#include <array>

#include "board/BubbleSiteType.h"

// A board cell: x the column, y minus the row index (the top row is y = 0, lower rows are negative).
// Even rows hold 11 cells (x 0..10); odd rows hold 10 (x 0..9), shifted half a column to the right.
struct GridCell {
    int x = 0;
    int y = 0;

    constexpr bool operator==(const GridCell&) const = default;
};

// One number per cell, for hashing and indexing cells.
constexpr long long CellKey(GridCell cell) {
    return (static_cast<long long>(cell.x) << 32) ^ static_cast<unsigned int>(cell.y);
}

// The cell a site look-up reports when the neighbour's column lies outside its row.
inline constexpr GridCell kNoCell{-1, -1};

// Parity is the lowest bit of y in two's complement, so y = -1 is odd.
constexpr bool IsOddRow(int y) {
    return (y & 1) != 0;
}
constexpr int RowWidth(int y) {
    return IsOddRow(y) ? 10 : 11;
}

// The neighbour in `direction`, not clamped; a direction outside the enumeration gives kNoCell.
GridCell NeighbourCell(GridCell cell, BubbleSiteType direction);

// The neighbour of a site look-up: kNoCell when its column lies outside its row (the row is not tested).
GridCell SiteCell(GridCell cell, BubbleSiteType direction);

// The row clamped to at most 0, then the column into that row's width.
GridCell ClampCell(GridCell cell);

// The six neighbours of the board's link list, clockwise from the left (Left, LeftTop, RightTop, Right,
// RightBottom, LeftBottom), each clamped into the grid.
std::array<GridCell, 6> LinkCells(GridCell cell);
