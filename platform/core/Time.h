#pragma once

#include <cstdint>

namespace platform {

// The frame clock. The engine advances it once per frame; game code reads it.
class Time {
  public:
    double time() const { return time_; }                       // scaled seconds since start
    double unscaledTime() const { return unscaledTime_; }       // unscaled seconds since start
    float deltaTime() const { return deltaTime_; }              // scaled seconds of this frame
    float unscaledDeltaTime() const { return unscaledDelta_; }  // unscaled seconds of this frame
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    int64_t frameCount() const { return frameCount_; }
    double realtimeSinceStartup() const { return realtime_; }  // wall (or virtual) seconds since start

    // Called by the engine at the start of each frame.
    void Advance(double unscaledDelta, double realtimeNow) {
        unscaledDelta_ = static_cast<float>(unscaledDelta);
        deltaTime_ = static_cast<float>(unscaledDelta * timeScale_);
        unscaledTime_ += unscaledDelta;
        time_ += unscaledDelta * timeScale_;
        realtime_ = realtimeNow;
        ++frameCount_;
    }

  private:
    double time_ = 0, unscaledTime_ = 0, realtime_ = 0;
    float deltaTime_ = 0, unscaledDelta_ = 0, timeScale_ = 1;
    int64_t frameCount_ = 0;
};

}  // namespace platform
