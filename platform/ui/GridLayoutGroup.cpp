/*
 * Works out a grid's column and row counts, aligns the block of used cells inside the group and
 * gives each child its cell. The counts come from the constraint or from how many cells fit the
 * group's size. HashInputs mixes in the settings that Place reads from this class.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

// Rounds up, so a partly filled line counts: 7 children at 3 per line give (7 + 2) / 3 = 3 lines.
int CeilDiv(int count, int per) {
    return per > 0 ? (count + per - 1) / per : count;
}

int FitCount(float available, float cell, float spacing) {
    if (cell + spacing <= 0) return INT_MAX;
    // n cells have only n - 1 gaps, so one spacing is added before dividing: 320 wide with cells
    // of 100 and gaps of 10 gives 330 / 110 = 3. The small extra keeps rounding from losing an
    // exact fit.
    return std::max(1, static_cast<int>(std::floor((available + spacing + 0.001f) / (cell + spacing))));
}

}  // namespace

void GridLayoutGroup::Place(const std::vector<RectTransform*>& children, RectTransform& self) {
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    const Vec2 size = self.size();
    int columns = 0, rows = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        columns = constraintCount_;
        rows = CeilDiv(n, columns);
    } else if (constraint_ == Constraint::FixedRowCount) {
        rows = constraintCount_;
        columns = CeilDiv(n, rows);
    } else {
        columns = FitCount(size.x - padding().horizontal(), cellSize_.x, spacing_.x);
        rows = FitCount(size.y - padding().vertical(), cellSize_.y, spacing_.y);
    }
    const bool byRows = startAxis_ == Axis::Horizontal;
    const int perLine = std::max(1, byRows ? columns : rows);
    // Capped by what the children fill, so alignment ignores empty columns: 2 children with room
    // for 5 columns are aligned as a block of 2.
    const int usedColumns = byRows ? std::clamp(columns, 1, n) : std::clamp(columns, 1, CeilDiv(n, perLine));
    const int usedRows = byRows ? std::clamp(rows, 1, CeilDiv(n, perLine)) : std::clamp(rows, 1, n);
    const Vec2 required{usedColumns * cellSize_.x + (usedColumns - 1) * spacing_.x,
                        usedRows * cellSize_.y + (usedRows - 1) * spacing_.y};
    const Vec2 start{StartOffset(self, 0, required.x), StartOffset(self, 1, required.y)};
    const bool fromRight = startCorner_ == Corner::UpperRight || startCorner_ == Corner::LowerRight;
    const bool fromBottom = startCorner_ == Corner::LowerLeft || startCorner_ == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        int x = byRows ? i % perLine : i / perLine;
        int y = byRows ? i / perLine : i % perLine;
        // Mirrors within the used columns: with 3 of them, the child at x = 0 goes to 2.
        if (fromRight) x = usedColumns - 1 - x;
        if (fromBottom) y = usedRows - 1 - y;
        SetChildAlongAxis(*children[i], 0, start.x + (cellSize_.x + spacing_.x) * x, cellSize_.x);
        SetChildAlongAxis(*children[i], 1, start.y + (cellSize_.y + spacing_.y) * y, cellSize_.y);
    }
}

// The children's own sizes are left out because Place overwrites them with the cell size.
void GridLayoutGroup::HashInputs(const std::vector<RectTransform*>&, uint64_t& hash) const {
    for (float v : {cellSize_.x, cellSize_.y, spacing_.x, spacing_.y, static_cast<float>(startCorner_),
                    static_cast<float>(startAxis_), static_cast<float>(constraint_),
                    static_cast<float>(constraintCount_)}) {
        Mix(hash, v);
    }
}

}  // namespace platform
