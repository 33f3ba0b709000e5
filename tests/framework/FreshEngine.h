#pragma once

#include "framework/core/MyUtilities.h"
#include "framework/core/Singleton.h"
#include "framework/core/TimeUtils.h"
#include "platform/loop/Engine.h"

// A headless engine of its own for one test (with its own empty preference store), and the
// framework's process-wide state put back afterwards.
struct FreshEngine {
    platform::Engine engine;

    ~FreshEngine() {
        ResetSingletons();
        TimeUtils::SetClock({});
        MyUtilities::mLastClickTime = 0;
    }
};
