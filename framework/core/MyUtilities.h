#pragma once

#include <cstdint>

#include "platform/routine/Timers.h"

class MyUtilities {
  public:
    static constexpr int MIN_CLICK_DELAY_TIME = 400;  // milliseconds
    // The "Unix" milliseconds of the last accepted click, shared by every view.
    static inline int64_t mLastClickTime = 0;

    // True (ignore the click) within 400 ms after the last accepted click; otherwise the click is
    // accepted and its time kept. A clock that went back, or the same millisecond, counts as accepted.
    static bool IsFastClick();
    static void Dispose(const platform::TimerHandle& disposable) { disposable.Dispose(); }
};
