/*
 * Chooses the next launcher colour from either the colour window or the collider bubbles,
 * depending on how many invalid shots have piled up. GetRandomID then feeds the answer to
 * RunUpdate, which keeps the run of equal colours between calls.
 */
#include "play/StrategyA.h"

#include "board/GlobalData.h"
#include "board/bubble/Bubble.h"
#include "data/player/DataManager.h"
#include "play/PresetColours.h"

int StrategyA::GetRandomID() {
    BubbleBoard* board = Board();
    // Every level start takes the board, so a missing one means no level: no colour.
    if (!board || !HasBubbles(*board)) return -1;
    int answer = -1;
    // With NoClearBallNum at 3, counts 0 to 2 take the preset path. A count of 3 takes the
    // collider path, which leaves the preset queue alone and starts the count again.
    if (GlobalData::InvalidShot < DataManager::CommConfig().NoClearBallNum) {
        answer = GetRandomColorId(TakePresetColour(*board).value_or(-1));
    } else {
        answer = GetRandomColliderColorId();
        GlobalData::InvalidShot = 0;
    }
    RunUpdate(answer);
    return answer;
}

std::optional<IStrategy::BubbleList> StrategyA::GetViewableAreaColliderBubbles() {
    BubbleBoard* board = Board();
    if (!board) return BubbleList{};
    return Colliders(*board).value_or(BubbleList{});
}

int StrategyA::GetRandomColorId(int tileColorId) {
    BubbleBoard* board = Board();
    const BubbleList* window = board ? ColourWindow(*board) : nullptr;
    if (!window) return tileColorId;
    const ColourCount count = Count(*window);
    // A preset the window does not hold is replaced here, although it has already left the queue.
    if (!count.Empty()) return count.Contains(tileColorId) ? tileColorId : BandPick(count);
    if (tileColorId != -1) return tileColorId;

    BubbleList plain;
    for (Bubble* b : *window) {
        if (b->ID >= 0 && b->ID <= 6) plain.push_back(b);
    }
    const Bubble* chosen = AnyOf(plain);
    return chosen ? chosen->ID : -1;
}

int StrategyA::GetRandomColliderColorId() {
    const std::optional<BubbleList> colliders = GetViewableAreaColliderBubbles();
    const ColourCount count = Count(colliders.value_or(BubbleList{}));
    return count.Empty() ? GetRandomColorId(-1) : count.MostFrequent();
}
