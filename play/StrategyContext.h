#pragma once

#include <functional>

#include "platform/core/Random.h"

class BubbleBoard;

// What the colour strategies read of the level play, handed to each strategy by the factory that
// makes it. An empty member answers as shown.
struct StrategyContext {
    // The level controller's board; null when no level is in play. The current controller's.
    std::function<BubbleBoard*()> CurrentBoard;
    // A gold level is being played (then every colour comes from strategy "C"); false.
    std::function<bool()> IsGoldLevel;
    // The source of the strategies' uniform draws; the current engine's.
    std::function<platform::Random&()> Random;

    BubbleBoard* Board() const;
    bool GoldLevel() const { return IsGoldLevel && IsGoldLevel(); }
    platform::Random& Draws() const;
};
