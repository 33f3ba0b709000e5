#pragma once

#include "play/WindowStrategy.h"

// The default colour strategy (letter "A"). It tests the level's preset colours against the lowest 9
// rows, draws by share over those rows, and after shots that removed nothing hands out the most
// frequent colour a shot can land next to.
class StrategyA : public WindowStrategy {
  public:
    explicit StrategyA(const StrategyContext& context)
        : WindowStrategy(
              context, {.colourRows = 9, .colourOrdinaryOnly = false, .colliderRows = 9, .lastColumn = 8}) {}

    int GetRandomID() override;
    // Empty, not none, when the lowest 9 rows hold no ordinary bubble or the board no bubble.
    std::optional<BubbleList> GetViewableAreaColliderBubbles() override;

    // `tileColorId` (a preset colour, or -1) when it is among the colours counted in the window, else
    // a band pick; with nothing counted the preset, else the id of a random window bubble.
    int GetRandomColorId(int tileColorId);
    // The most frequent collider colour; with none counted, GetRandomColorId(-1).
    int GetRandomColliderColorId();
};
