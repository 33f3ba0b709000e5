/*
 * Picks the grid cell where a shot comes to rest and translates between the two neighbour enums. A
 * shot that touched no bubble is placed by column along row 0; one that did tries two directions
 * chosen from the side and height of the contact, then the neighbours inside the grid. Both routes
 * ask the caller's `occupied` and end in the same nearest-free search, which gives kNoCell when it
 * finds nothing. The board itself is not changed here.
 */
#include "board/grid/GridModel.h"

#include <cmath>
#include <limits>
#include <string>

#include "board/GlobalData.h"
#include "framework/core/DebugUtils.h"
#include "platform/core/Log.h"

namespace {

std::optional<BubbleSiteType> SiteOf(BubbleAround around) {
    switch (around) {
        case BubbleAround::Left:
            return BubbleSiteType::Left;
        case BubbleAround::LeftTop:
            return BubbleSiteType::LeftUp;
        case BubbleAround::RightTop:
            return BubbleSiteType::RightUp;
        case BubbleAround::Right:
            return BubbleSiteType::Right;
        case BubbleAround::RightBottom:
            return BubbleSiteType::RightBottom;
        case BubbleAround::LeftBottom:
            return BubbleSiteType::LeftBottom;
        case BubbleAround::Center:
            break;
    }
    return std::nullopt;
}

platform::Vec2 CellWorld(GridCell cell, const LandingBoard& board) {
    const platform::Vec3 local = GlobalData::GetMapLocalPosition(cell.x, cell.y);
    return {board.boardX + local.x, board.boardY + local.y};
}

// The squared distance is enough to compare candidates, so no root is taken.
float Distance2(platform::Vec2 a, platform::Vec2 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// Of the candidate cells, the free one whose centre lies nearest `contact` (the first of equals).
template <class Cells>
GridCell NearestFree(const Cells& cells, platform::Vec2 contact, const LandingBoard& board) {
    GridCell best = kNoCell;
    float bestDistance = std::numeric_limits<float>::max();
    for (GridCell cell : cells) {
        if (board.occupied(cell)) continue;
        const float d = Distance2(CellWorld(cell, board), contact);
        if (d < bestDistance) {
            bestDistance = d;
            best = cell;
        }
    }
    return best;
}

GridCell CeilingCell(platform::Vec2 contact, const LandingBoard& board) {
    int column = RoundHalfEven((contact.x - board.boardX) / GlobalData::Bubble_Diameter);
    // The left cell is tried before the right: a contact 3.4 diameters from the board's x rounds
    // to column 3; if that is taken, column 2 is chosen, and column 4 when 2 is taken too. Column
    // 4 is not tested here, and the result may lie outside the row, hence the clamp and second
    // test below.
    if (board.occupied({column, 0})) column = board.occupied({column - 1, 0}) ? column + 1 : column - 1;
    const GridCell cell = ClampCell({column, 0});
    if (!board.occupied(cell)) return cell;
    std::array<GridCell, 11> row;
    for (int x = 0; x < 11; ++x) row[x] = {x, 0};
    return NearestFree(row, contact, board);
}

// The hit bubble's neighbours that are cells of the grid.
std::vector<GridCell> GridNeighbours(GridCell hit) {
    // Uses the unclamped neighbour, so a cell off the grid is dropped instead of being folded onto
    // another one. The order matters: NearestFree settles equal distances by it.
    std::vector<GridCell> cells;
    for (BubbleAround around : {BubbleAround::Left, BubbleAround::LeftTop, BubbleAround::RightTop,
                                BubbleAround::Right, BubbleAround::RightBottom, BubbleAround::LeftBottom}) {
        const GridCell cell = NeighbourCell(hit, *SiteOf(around));
        if (cell.y <= 0 && cell.x >= 0 && cell.x < RowWidth(cell.y)) cells.push_back(cell);
    }
    return cells;
}

}  // namespace

namespace grid_detail {
void LogBadSite() {
    DebugUtils::LogError({std::string("GetBubbleBySite is error!")});
    platform::Log::Error("board: a site look-up outside the six directions");
}
}  // namespace grid_detail

// For example 2.5 gives 2 and 3.5 gives 4, unlike std::round, which gives 3 and 4.
int RoundHalfEven(float x) {
    return static_cast<int>(std::nearbyint(x));  // the default rounding mode rounds halves to even
}

GridCell GetBubbleLinks(int x, int y, BubbleAround around) {
    if (around == BubbleAround::Center) return ClampCell({x, y});
    const std::optional<BubbleSiteType> site = SiteOf(around);
    if (!site) return {0, 0};
    return ClampCell(NeighbourCell({x, y}, *site));
}

std::array<GridCell, 6> GetBubbleLinks(int x, int y) {
    return LinkCells({x, y});
}

GridCell CheckPos(platform::Vec2 contact, const std::optional<LandingHit>& hit, const LandingBoard& board) {
    if (!hit) return CeilingCell(contact, board);
    const platform::Vec2 centre = hit->position;
    const float r = GlobalData::Bubble_Radius;
    const bool above = contact.y - centre.y > 0;
    std::optional<BubbleAround> first;
    std::optional<BubbleAround> partner;
    if (contact.x > centre.x) {
        const BubbleAround diagonal = above ? BubbleAround::RightTop : BubbleAround::RightBottom;
        // Within one radius sideways, the limit included, the diagonal comes first and the plain
        // side second; farther out the two swap. A contact to the right, above the centre and
        // within r tries RightTop, then Right.
        const bool near = contact.x <= centre.x + r;
        first = near ? diagonal : BubbleAround::Right;
        partner = near ? BubbleAround::Right : diagonal;
    } else if (contact.x < centre.x) {
        const BubbleAround diagonal = above ? BubbleAround::LeftTop : BubbleAround::LeftBottom;
        const bool near = contact.x >= centre.x - r;
        first = near ? diagonal : BubbleAround::Left;
        partner = near ? BubbleAround::Left : diagonal;
    }
    // A contact exactly on the centre's x would land in the hit bubble's own cell.
    if (first) {
        for (BubbleAround around : {*first, *partner}) {
            // The link is clamped, so at the grid's edge it can name a cell other than the true
            // neighbour, even the hit bubble's own; the occupied test is what passes over that
            // one.
            const GridCell cell = GetBubbleLinks(hit->cell.x, hit->cell.y, around);
            if (!board.occupied(cell)) return cell;
        }
    }
    return NearestFree(GridNeighbours(hit->cell), contact, board);
}
