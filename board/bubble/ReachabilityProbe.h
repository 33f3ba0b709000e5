#pragma once

#include <functional>
#include <span>
#include <vector>

#include "board/GridCell.h"

#include "platform/core/Vec.h"

// The geometry of the reachability probe, apart from the board: a bubble at `bubble` can be reached
// when some free cell below it (of those given, board-local positions) has a clear line of approach.
// From such a cell two lines of 11 steps of the cell-to-bubble vector run downwards: its mirror
// image and the continuation through the cell. A line is clear when no step point is `blocked`.
bool HasClearApproach(platform::Vec2 bubble, std::span<const platform::Vec2> freeCells,
                      const std::function<bool(platform::Vec2)>& blocked);

// What the probe meets on one board, gathered once for as many probes as the board stays unchanged:
// the taken cells, and the bubbles that block a line (at their positions) with the height above which
// every point is blocked.
class ProbeObstacles {
  public:
    ProbeObstacles(std::vector<GridCell> taken, std::vector<platform::Vec2> blockers, float top);

    bool IsTaken(GridCell cell) const;
    // Some blocker lies less than `radius` away from `point` on both axes, or the point is above top.
    bool Blocks(platform::Vec2 point, float radius) const;

  private:
    std::vector<long long> taken_;          // CellKey, sorted
    std::vector<platform::Vec2> blockers_;  // sorted by y
    float top_;
};
