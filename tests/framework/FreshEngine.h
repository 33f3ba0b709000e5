#pragma once

#include "framework/MyUtilities.h"
#include "framework/Singleton.h"
#include "framework/TimeUtils.h"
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
