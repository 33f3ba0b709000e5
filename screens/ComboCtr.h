#pragma once

#include <functional>
#include <vector>

#include "platform/core/Vec.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

namespace platform {
class Image;
}

// The combo number of one eliminating shot: it shows, waits a second and flies to the button whose
// charge it feeds, then runs its action. The digit sprites are the template's: nums[n] shows n.
class ComboCtr : public platform::Copyable<ComboCtr> {
  public:
    std::vector<platform::SpritePtr> nums;

    template <class Self, class Visitor>
    static void VisitJsonFields(Self& self, Visitor&& visit) {
        visit("nums", self.nums);
    }

    static constexpr float kWait = 1;
    static constexpr float kFlight = 0.4f;

    // Shows `count` and flies it to `target` (world); a count without a digit sprite shows nothing and
    // runs nothing.
    void SetCount(int count, std::function<void()> action, platform::Vec3 target);
    // A flight still under way arrives at once.
    void Clear();

  protected:
    void Awake() override;

  private:
    void Bind();
    void Arrive();

    platform::Ref<platform::Image> Num;
    platform::Tween mTween;
    std::function<void()> action_;
};
