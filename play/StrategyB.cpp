/*
 * Draws a colour by count from the bubbles in the board's window, with preset colours served first
 * and unchecked. It needs the board that ReSet stores; without one GetRandomID gives -1.
 */
#include "play/StrategyB.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "board/bubble/Bubble.h"
#include "play/PresetColours.h"

namespace {

constexpr int kFewest = 3;  // a colour with fewer bubbles is passed over

}  // namespace

int StrategyB::GetRandomID() {
    BubbleBoard* board = bb.Get();
    if (!board) return -1;
    if (const std::optional<int> preset = TakePresetColour(*board)) return *preset;
    const BubbleList* window = board->GetViewableAreaBubbles(9, true);
    if (!window) return -1;

    std::vector<std::pair<int, int>> table;  // colour id and count, in the order first met
    int remaining = 0;
    for (const Bubble* b : *window) {
        if (b->special != 0 || b->ID > 9) continue;
        const auto found = std::ranges::find(table, b->ID, &std::pair<int, int>::first);
        if (found == table.end()) {
            table.emplace_back(b->ID, 1);
        } else {
            ++found->second;
        }
        ++remaining;
    }
    if (table.empty()) return -1;

    platform::Random& random = context_.Draws();
    for (const auto& [colour, count] : table) {
        // With counts 5, 2 and 3 the first draw runs from 1 to 10, and 1 to 5 takes the first
        // colour. Otherwise the second is passed over for having fewer than 3, and the third is
        // certain, as its draw runs from 1 to 3.
        const int a = random.Range(1, remaining + 1);  // R still holds this colour's count: never empty
        remaining -= count;
        if (count >= kFewest && a <= count) return colour;
    }
    // Reached only when the last colour is below kFewest, since the final draw cannot exceed that
    // colour's count.
    return table.front().first;
}

std::optional<IStrategy::BubbleList> StrategyB::GetViewableAreaColliderBubbles() {
    BubbleBoard* board = bb.Get();
    if (!board) return std::nullopt;
    return *board->getBubbleList();
}
