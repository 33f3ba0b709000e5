#pragma once

#include "play/WindowStrategy.h"

// The colour strategy of the letter "C" and of every gold level. It hands the level's preset colours
// out unchanged, then the most frequent colour a shot can land next to in the lowest 11 rows.
class StrategyC : public WindowStrategy {
  public:
    explicit StrategyC(const StrategyContext& context)
        : WindowStrategy(
              context, {.colourRows = 11, .colourOrdinaryOnly = true, .colliderRows = 11, .lastColumn = 10}) {
    }

    int GetRandomID() override;
    std::optional<BubbleList> GetViewableAreaColliderBubbles() override;

    // `tileColorId` when the window counts no colour or counts it, else a band pick over the window.
    int GetRandomColorId(int tileColorId);
    // The most frequent collider colour; with none counted GetRandomColorId(-1), and when that is -1
    // the id of a random collider bubble. -1 without colliders.
    int GetRandomColliderColorId();
};
