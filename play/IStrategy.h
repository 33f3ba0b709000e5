#pragma once

#include <functional>
#include <optional>
#include <vector>

class Bubble;

// One colour strategy: how the colour of each new launcher bubble is chosen. Colour ids 1-6 are the
// ordinary colours; -1 means no colour. The strategies live for the whole run (StrategyFactory keeps
// them); ReSet starts each level. Main thread only, except what a forecast strategy runs on its worker.
class IStrategy {
  public:
    using BubbleList = std::vector<Bubble*>;
    using ColorCallback = std::function<void(int colorId)>;
    using DirectionCallback = std::function<void(int direction)>;

    IStrategy() = default;
    virtual ~IStrategy() = default;
    IStrategy(const IStrategy&) = delete;
    IStrategy& operator=(const IStrategy&) = delete;

    // The operations in slot order.

    // The next launcher colour, chosen now; -1 when there is none.
    virtual int GetRandomID() = 0;
    // Per-level reset: takes the level's board from the level controller.
    virtual void ReSet() = 0;
    // The next launcher colour, handed to `cb` exactly once, possibly in a later frame on the main
    // thread; `isForce` skips the level's preset colours. Only the forecast strategies support it: the
    // others log an error and answer -1 at once (the factory never asks them).
    virtual void AsyncGetRandomID(bool isForce, ColorCallback cb);
    // The puffer fish's travel direction (1 left, 2 right) through `cb`. Unsupported by default as
    // above (the factory asks only strategy "D").
    virtual void GetAirDumFishDirection(Bubble* target, DirectionCallback cb);
    // The level's difficulty weight from the level file's base weight `pro`. By default the clamped
    // weight: 1 for `pro` below 1, else at most the greatest `Difficult` of IncreaseProbabilityConfig
    // (1 when that table is empty or holds nothing of 1 or more).
    virtual int GetProbability(int pro);
    // The bubbles that count as reachable when the level controller checks whether the launcher
    // colours still occur on the board; none when the strategy has no list to give.
    virtual std::optional<BubbleList> GetViewableAreaColliderBubbles() = 0;
};
