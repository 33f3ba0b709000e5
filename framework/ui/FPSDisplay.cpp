/*
 * Averages the frame rate over an interval, then writes it to the text and starts a new interval.
 */
#include "framework/ui/FPSDisplay.h"

#include <cstdio>

#include "platform/core/Color.h"
#include "platform/loop/Engine.h"

void FPSDisplay::Start() {
    uitext = GetComponent<platform::Text>();
    timeleft = updateInterval;
}

void FPSDisplay::Update() {
    const platform::Time& time = platform::Engine::Current().time();
    const float delta = time.deltaTime();
    if (delta <= 0) return;  // a paused frame has no rate
    timeleft -= delta;
    // Sums the rate of each frame, so the result is a mean of rates: at time scale 1, frames of
    // 0.125 and 0.375 seconds give (8 + 2.67) / 2 = 5.33, not 2 / 0.5 = 4.
    accum += time.timeScale() / delta;
    ++frames;
    if (timeleft > 0) return;
    const float fps = accum / static_cast<float>(frames);
    if (uitext) {
        char label[32];
        std::snprintf(label, sizeof label, "%.2f FPS", static_cast<double>(fps));
        uitext->SetText(label);
        const platform::Color color = fps < 10   ? platform::Color{1, 0, 0, 1}
                                      : fps < 30 ? platform::Color{1, 0.92156863f, 0.015686275f, 1}
                                                 : platform::Color{0, 1, 0, 1};
        uitext->SetColor(color);
    }
    accum = 0;
    frames = 0;
    timeleft = updateInterval;
}
