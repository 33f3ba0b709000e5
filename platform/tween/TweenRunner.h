#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/loop/Engine.h"
#include "platform/tween/TweenCore.h"

namespace platform {

// The tweens of one engine, run once a frame in its tween phase in the order they were made.
class TweenRunner {
  public:
    static constexpr Stage kStage = Stage::Tweens;

    explicit TweenRunner(Engine& engine) : time_(engine.time()) {}
    // The runner of the current engine.
    static TweenRunner& Current();

    void Add(std::shared_ptr<TweenCore> tween) { tweens_.push_back(std::move(tween)); }
    void RunStage();
    int KillTweensOf(const Living& target, bool complete);
    void KillAll();
    // Tweens not yet over, sequences counted once with their members.
    size_t count() const;

  private:
    const Time& time_;
    std::vector<std::shared_ptr<TweenCore>> tweens_;
};

}  // namespace platform
