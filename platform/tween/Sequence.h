#pragma once

#include <functional>

#include "platform/tween/Tween.h"

namespace platform {

// Tweens, intervals and callbacks laid out on one timeline and run as one tween. Members are taken over
// by the sequence (their own handles can no longer kill or complete them) and start when the timeline
// reaches them, taking their start values then. Set a member up before adding it, and build the whole
// sequence before it starts. The sequence dies with its owner and with the target of any member.
// Callbacks fire when the timeline runs forward over them (not on the way back of a yoyo).
// An empty sequence completes on its first update.
class Sequence : public Tween {
  public:
    Sequence() = default;
    static Sequence Create(const Living& owner);

    // At the end of the timeline.
    Sequence& Append(const Tween& tween);
    // At the start of the member added last.
    Sequence& Join(const Tween& tween);
    // At `time` seconds; the timeline grows to hold it.
    Sequence& Insert(float time, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> action);
    Sequence& InsertCallback(float time, std::function<void()> action);
    // A callback that reaches into `boundTo` as well: once that object is destroyed it is skipped,
    // and the rest of the sequence runs on.
    Sequence& AppendCallback(const Living& boundTo, std::function<void()> action);
    Sequence& InsertCallback(float time, const Living& boundTo, std::function<void()> action);

  private:
    using Tween::Tween;
};

}  // namespace platform
