#pragma once

#include <utility>
#include <vector>

#include "board/BubbleSiteType.h"
#include "board/GridCell.h"
#include "board/bubble/BubbleSimulation.h"
#include "play/forecast/ForecastBoard.h"

// A same-colour group next to a landing cell.
struct SameArea {
    int ColorId = -1;
    std::vector<int> SameColorList;  // the members, the flood's root first
    bool isDrop = false;
    int dropNum = 0;
    GridCell rootPos{0, 0};                         // the landing cell the group belongs to
    BubbleSiteType dirType = BubbleSiteType::Left;  // never read

    // Same colour, as many members and at least one member in common.
    bool Equals(const SameArea& other) const;
};

// The groups of each landing cell, in the order the cells were entered.
using SiteTable = std::vector<std::pair<GridCell, std::vector<SameArea>>>;

// The board simulation behind the colour forecast and the puffer fish's direction: the same-colour
// groups next to a landing cell, their flood and how many bubbles would fall if one popped. Pure
// computation over a ForecastBoard, whose list positions stand for the bubbles; the forecast
// strategies inherit it, so these are StrategyForcast's own operations.
class ForecastSimulation {
  public:
    // The groups next to the landing cell that no earlier cell of `sites` owns. Only neighbours holding
    // an ordinary colour and lying at most `rowLimit` count.
    static std::vector<SameArea> GetColorDestoryListBySite(const ForecastBoard& board, GridCell cell,
                                                           int rowLimit, const SiteTable& sites);

    // Completes the group flooded from `root` in `members`, which holds the root (and whatever else
    // already belongs): linked bubbles that take the root's colour join, depth first, an ice-covered
    // one not straight from the root; a bomb blocker brings in its neighbours a prop can remove;
    // ice-covered members leave at the end. A non-zero `condition` lets every linked bubble join
    // whatever its colour (no caller asks for it).
    static void GetCanEliminated(const ForecastBoard& board, int root, std::vector<int>& members,
                                 int condition);
    // The flood's walk from `bubble` (a member) towards `root`'s group, appending to `members`.
    static void GetConnectedBubble(const ForecastBoard& board, int root, int bubble,
                                   std::vector<int>& members, int condition);

    // The number of bubbles that would fall once `members` popped, on a simulation copy of the board
    // made in `copyBubbleList`: members without cover layers leave it, and whatever no longer hangs
    // from row 0 falls. The copy stays until the next count rebuilds it in the same room.
    static int CaculateDropNumber(const ForecastBoard& board, const std::vector<int>& members,
                                  std::vector<BubbleSimulation>& copyBubbleList);
    // The simulation copy, made in `copy`: one copy per bubble in list order, marks clear, linked to
    // the copies standing in the cells of its linked bubbles. The links point into `copy`, which must
    // then not be copied or grown.
    static void CloneBubbleList(const ForecastBoard& board, std::vector<BubbleSimulation>& copy);
    // The copies in the cells of `bubbles` (the first of a cell), one per bubble.
    static std::vector<BubbleSimulation*> TransformBubbleSimulation(const ForecastBoard& board,
                                                                    std::vector<BubbleSimulation>& copy,
                                                                    const std::vector<int>& bubbles);
    // Marks (isSafetyBubble) `from` and every copy reachable from it through links.
    static void GetConnectedBubbleForDorp(BubbleSimulation& from);

    // The bubbles on the puffer fish's path to one side: up its column for at most `countY` rows, then
    // along the row it stopped below towards the edge, each part ending at a bubble that does not
    // give way.
    static std::vector<int> GetAirDumFishPathBubbles(const ForecastBoard& board, GridCell fish, bool isLeft,
                                                     int countY);
    // 1 (left) when the left path plus what it makes fall is longer than the right one, else 2.
    static int AirDumFishDirection(const ForecastBoard& board, GridCell fish, int countY);
};
