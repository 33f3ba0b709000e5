#pragma once

#include <functional>

#include "screens/AdServices.h"

// The network's app-open ad, shown at a cold start or on a return from the background.
class MaxAppOpenAd {
  public:
    MaxAppOpenAd() = delete;

    // Set while an app-open ad is shown; the shell's resume handler clears it (the ad's own screen
    // pauses the app, so its close is such a return).
    static inline bool isShowIng = false;

    // Shows a ready ad and runs `continuation` (when given) once it closes; with none ready, runs it at
    // once and loads one for the next request.
    static void ShowAdIfReady(OpenLocation location, std::function<void()> continuation);
};
