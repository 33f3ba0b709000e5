/*
 * Supplies the shared steps of the window strategies: picking rows by shape_, keeping the run of
 * equal colours and collecting the bubbles a shot can reach. ContinuousBalls lasts from call to
 * call until ReSet or a different colour empties it. Colliders gathers candidates by column, then
 * by row, drops duplicates on the way and filters the rest last.
 */
#include "play/WindowStrategy.h"

#include <algorithm>
#include <map>

#include "board/bubble/Bubble.h"
#include "board/bubble/ReachabilityProbe.h"
#include "data/player/DataManager.h"

void WindowStrategy::ReSet() {
    ContinuousBalls.clear();
    bb = context_.Board();
}

bool WindowStrategy::HasBubbles(BubbleBoard& board) {
    const BubbleList* list = board.getBubbleList();
    return list && std::ranges::any_of(*list, [](const Bubble* b) { return b != nullptr; });
}

int WindowStrategy::RunColour() const {
    const int limit = DataManager::CommConfig().ContinuousBallNum;
    const auto held = static_cast<int>(ContinuousBalls.size());
    // The test for at least one entry keeps front() off an empty list even with a limit of 0. With
    // a limit of 3, three stored 2s give 2 and two give -1.
    return held >= 1 && held >= limit ? ContinuousBalls.front() : -1;
}

void WindowStrategy::RunUpdate(int answer) {
    // The list holds one colour at a time, and a different answer empties it without being stored:
    // 2, 2, 5, 5 leaves [2], [2, 2], [] and [5].
    if (ContinuousBalls.empty() || std::ranges::find(ContinuousBalls, answer) != ContinuousBalls.end()) {
        ContinuousBalls.push_back(answer);
    } else {
        ContinuousBalls.clear();
    }
}

BubbleBoard::BubbleList* WindowStrategy::ColourWindow(BubbleBoard& board) const {
    return board.GetViewableAreaBubbles(shape_.colourRows, shape_.colourOrdinaryOnly);
}

int WindowStrategy::BandPick(const ColourCount& count) const {
    return EveryRandomAlgo(count.Shares()).Next(context_.Draws());
}

Bubble* WindowStrategy::AnyOf(const BubbleList& bubbles) const {
    if (bubbles.empty()) return nullptr;
    return bubbles[static_cast<std::size_t>(context_.Draws().Range(0, static_cast<int>(bubbles.size())))];
}

std::optional<IStrategy::BubbleList> WindowStrategy::Colliders(BubbleBoard& board) const {
    const BubbleList* window = board.GetViewableAreaBubbles(shape_.colliderRows, true);
    // None stands for a missing or empty window; when all candidates fail the last filter, the
    // result is an empty list instead.
    if (!window || window->empty()) return std::nullopt;
    const BubbleList kept = *window;  // the board reuses its list

    BubbleList result;
    const auto add = [&result](Bubble* b) {
        if (b && std::ranges::find(result, b) == result.end()) result.push_back(b);
    };
    const auto lowestWhere = [&kept](auto&& holds) {
        Bubble* lowest = nullptr;
        for (Bubble* b : kept) {
            if (holds(*b) && (!lowest || b->_positionY < lowest->_positionY)) lowest = b;
        }
        return lowest;
    };
    // The bound is inclusive: a lastColumn of 8 covers nine columns.
    for (int i = 0; i <= shape_.lastColumn; ++i) {
        add(lowestWhere([i](const Bubble& b) { return b._positionX == i; }));
        add(lowestWhere([i](const Bubble& b) { return b.GetOutX() == i; }));
    }

    // Rows from the lowest up, each in column order: the two ends of every run of neighbours.
    std::map<int, BubbleList> rows;
    for (Bubble* b : kept) rows[b->_positionY].push_back(b);
    for (auto& [y, row] : rows) {
        std::ranges::sort(row, {}, &Bubble::_positionX);
        // Columns 0, 1, 2 and 5 form the runs 0 to 2 and 5 alone, so 0, 2 and 5 are offered; a
        // bubble that is both ends of its run is kept once.
        for (std::size_t start = 0; start < row.size();) {
            std::size_t end = start;
            while (end + 1 < row.size() && row[end + 1]->_positionX == row[end]->_positionX + 1) ++end;
            add(row[start]);
            add(row[end]);
            start = end + 1;
        }
    }

    const ProbeObstacles obstacles = Bubble::ObstaclesOf(board);
    std::erase_if(result, [&obstacles](const Bubble* b) { return !b->IsCheckBox(obstacles); });
    return result;
}
