#include "board/bubble/ReachabilityProbe.h"

namespace {

constexpr int kLineSteps = 11;

bool LineIsClear(platform::Vec2 cell, platform::Vec2 step,
                 const std::function<bool(platform::Vec2)>& blocked) {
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
        if (LineIsClear(cell, {dx, -dy}, blocked) || LineIsClear(cell, {-dx, -dy}, blocked)) return true;
    }
    return false;
}
