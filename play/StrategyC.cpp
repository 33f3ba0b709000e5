/*
 * Serves preset colours as they are and otherwise looks for a colour in three steps: the most
 * frequent collider colour, a window pick, then a random collider. Presets pass through RunUpdate
 * too, so they count towards the run of equal colours.
 */
#include "play/StrategyC.h"

#include "board/bubble/Bubble.h"
#include "play/PresetColours.h"

int StrategyC::GetRandomID() {
    BubbleBoard* board = Board();
    // No board gives 1 and an empty board -1; neither touches the run.
    if (!board) return 1;
    if (!HasBubbles(*board)) return -1;
    const std::optional<int> preset = TakePresetColour(*board);
    const int answer = preset ? *preset : GetRandomColliderColorId();
    RunUpdate(answer);
    return answer;
}

std::optional<IStrategy::BubbleList> StrategyC::GetViewableAreaColliderBubbles() {
    BubbleBoard* board = Board();
    return board ? Colliders(*board) : std::nullopt;
}

int StrategyC::GetRandomColorId(int tileColorId) {
    BubbleBoard* board = Board();
    const BubbleList* window = board ? ColourWindow(*board) : nullptr;
    if (!window || window->empty()) return tileColorId;
    const ColourCount count = Count(*window);
    if (count.Empty() || count.Contains(tileColorId)) return tileColorId;
    return BandPick(count);
}

int StrategyC::GetRandomColliderColorId() {
    const std::optional<BubbleList> colliders = GetViewableAreaColliderBubbles();
    if (!colliders) return -1;
    const ColourCount count = Count(*colliders);
    if (!count.Empty()) return count.MostFrequent();
    // GetRandomColorId hands the -1 back when the window counts no colour, which leads on to the
    // random collider.
    if (const int color = GetRandomColorId(-1); color != -1) return color;
    const Bubble* chosen = AnyOf(*colliders);
    return chosen ? chosen->ID : -1;
}
