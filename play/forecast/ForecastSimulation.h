#pragma once

#include <utility>
#include <vector>

#include "board/GridCell.h"
#include "play/forecast/ForecastBoard.h"

// The board simulation behind the colour forecast and the puffer fish's direction: the same-colour
// groups next to a landing cell, their flood and how many bubbles would fall if one popped. Pure
// computation over a ForecastBoard; bubbles are their positions in it.

// A same-colour group next to a landing cell.
struct SameArea {
    int ColorId = -1;
    std::vector<int> SameColorList;  // the members, the flood's root first
    bool isDrop = false;
    int dropNum = 0;
    GridCell rootPos{0, 0};  // the landing cell the group belongs to

    // Same colour, as many members and at least one member in common.
    bool Equals(const SameArea& other) const;
};

// The groups of each landing cell, in the order the cells were entered.
using SiteTable = std::vector<std::pair<GridCell, std::vector<SameArea>>>;

// The members of the group flooded from `root`, the root first: linked bubbles that take the root's
// colour join, depth first, an ice-covered one not straight from the root; a bomb blocker brings in
// its neighbours a prop can remove; ice-covered members are dropped at the end.
std::vector<int> GetCanEliminated(const ForecastBoard& board, int root);

// The groups next to the landing cell that no earlier cell of `sites` owns. Only neighbours holding
// an ordinary colour and lying at most `rowLimit` count.
std::vector<SameArea> GetColorDestoryListBySite(const ForecastBoard& board, GridCell cell, int rowLimit,
                                                const SiteTable& sites);

// The number of bubbles that would fall once `members` popped, on a copy of the board: members
// without cover layers leave it, and whatever no longer hangs from row 0 falls.
int CaculateDropNumber(const ForecastBoard& board, const std::vector<int>& members);

// The bubbles on the puffer fish's path to one side: up its column for at most `countY` rows, then
// along the row it stopped below towards the edge, each part ending at a bubble that does not give way.
std::vector<int> GetAirDumFishPathBubbles(const ForecastBoard& board, GridCell fish, bool isLeft, int countY);

// 1 (left) when the left path plus what it makes fall is longer than the right one, else 2.
int AirDumFishDirection(const ForecastBoard& board, GridCell fish, int countY);
