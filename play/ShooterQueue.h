#pragma once

#include "platform/core/Vec.h"

// The shooter queue's own record for a level: where its two bubbles sit and how far its refill has
// come. The level controller moves the bubbles; this says what the queue needs next.
struct ShooterQueue {
    enum class Step { MakeWaiting, LoadWaiting, Ready, Wait };

    // Without a waiting bubble one is made; without a loaded one the waiting one moves up once it
    // stands still; with both the launcher is ready.
    static constexpr Step Next(bool hasWaiting, bool waitingMoving, bool hasLoaded) {
        if (!hasWaiting) return Step::MakeWaiting;
        if (hasLoaded) return Step::Ready;
        return waitingMoving ? Step::Wait : Step::LoadWaiting;
    }

    platform::Vec3 loadedPosition{};   // the launcher point (world)
    platform::Vec3 waitingPosition{};  // where the waiting bubble sits (world)
    bool isCreatingWaiter = false;     // a waiting bubble is being made
    bool isInitLoadBubble = true;      // the level's first load is still to come
};
