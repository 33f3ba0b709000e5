/*
 * Decides whether a bubble can be reached from below by stepping along straight lines and asking a
 * callback about each point. ProbeObstacles can back such a callback: its constructor sorts the
 * cell keys and blockers once, and the const queries then binary-search them.
 */
#include "board/bubble/ReachabilityProbe.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLineSteps = 11;

bool LineIsClear(platform::Vec2 cell, platform::Vec2 step,
                 const std::function<bool(platform::Vec2)>& blocked) {
    // Starts at 1, so the free cell itself is not tested.
    for (int k = 1; k <= kLineSteps; ++k) {
        const float kf = static_cast<float>(k);
        if (blocked({cell.x + kf * step.x, cell.y + kf * step.y})) return false;
    }
    return true;
}

}  // namespace

bool HasClearApproach(platform::Vec2 bubble, std::span<const platform::Vec2> freeCells,
                      const std::function<bool(platform::Vec2)>& blocked) {
    for (const platform::Vec2 cell : freeCells) {
        const float dx = bubble.x - cell.x;
        const float dy = bubble.y - cell.y;
        // Only cells below the bubble: the angle from the cell to it lies strictly between 0 and 180.
        if (dy <= 0) continue;
        // For a bubble at (3, 5) and a cell at (1, 1), the steps are (2, -4) and (-2, -4): the
        // first points tested are (3, -3) and (-1, -3).
        if (LineIsClear(cell, {dx, -dy}, blocked) || LineIsClear(cell, {-dx, -dy}, blocked)) return true;
    }
    return false;
}

ProbeObstacles::ProbeObstacles(std::vector<GridCell> taken, std::vector<platform::Vec2> blockers, float top)
    : blockers_(std::move(blockers)), top_(top) {
    taken_.reserve(taken.size());
    for (const GridCell cell : taken) taken_.push_back(CellKey(cell));
    std::ranges::sort(taken_);
    std::ranges::sort(blockers_, {}, &platform::Vec2::y);
}

bool ProbeObstacles::IsTaken(GridCell cell) const {
    return std::ranges::binary_search(taken_, CellKey(cell));
}

bool ProbeObstacles::Blocks(platform::Vec2 point, float radius) const {
    if (point.y > top_) return true;
    // The search bounds are wider than the radius, so the exact test below alone decides.
    auto it = std::ranges::lower_bound(blockers_, point.y - 2 * radius, {}, &platform::Vec2::y);
    // Sorting by y lets the scan stop early: with y 5 and radius 1 it covers blockers from 3 to
    // just below 7.
    for (; it != blockers_.end() && it->y < point.y + 2 * radius; ++it) {
        if (std::fabs(it->x - point.x) < radius && std::fabs(it->y - point.y) < radius) return true;
    }
    return false;
}
