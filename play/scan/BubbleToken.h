#pragma once

#include "board/bubble/Bubble.h"
#include "platform/scene/Ref.h"

// Names one use of a pooled bubble: it reads as gone once the bubble is destroyed or recycled into
// another use, so a scan can keep it across frames and scans without holding a raw reference.
class BubbleToken {
  public:
    BubbleToken() = default;
    explicit BubbleToken(Bubble* bubble) : ref_(bubble), generation_(bubble ? bubble->Generation() : 0) {}

    Bubble* Get() const {
        Bubble* b = ref_.Get();
        return b && b->Generation() == generation_ ? b : nullptr;
    }
    bool IsNone() const { return Get() == nullptr; }
    // Same use of the same bubble; two gone tokens are equal.
    bool operator==(const BubbleToken& other) const { return Get() == other.Get(); }

  private:
    platform::Ref<Bubble> ref_;
    unsigned generation_ = 0;
};
