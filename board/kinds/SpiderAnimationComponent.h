#pragma once

#include <string_view>

#include "board/kinds/BubbleAnimationComponent.h"
#include "platform/core/Vec.h"

class IBubbleBoard;

namespace platform {
class Animator;
class Rigidbody2D;
}  // namespace platform

// The spider's: it climbs on its thread to a new cell, and falls off when it dies.
class SpiderAnimationComponent : public BubbleAnimationComponent {
  public:
    static constexpr std::string_view EFF_ZhiZhu_YiDong = "EFF_ZhiZhu_YiDong";
    static constexpr std::string_view EFF_ZhiZhu_SiWang = "EFF_ZhiZhu_SiWang";
    static constexpr std::string_view EFF_ZhiZhu_Idle = "EFF_ZhiZhu_Idle";
    static constexpr float duration = 0.45f;
    static constexpr float delay = 0.2f;

    ~SpiderAnimationComponent() override;

    platform::Ref<platform::SceneObject> spinEff;
    platform::Ref<IBubbleBoard> bubbleBoard;
    platform::Ref<platform::Rigidbody2D> Rigidbody2D;
    platform::Ref<platform::Animator> mAnimator;
    platform::Ref<platform::SceneObject> emptyBubble;  // "SpiderRoot"
    platform::Ref<platform::SceneObject> webEff;

    // Under the bubble's body object.
    void PlayIdleAnimation(EffectDef def) override;
    // The list of Bubble::SpiderDrop: element 1 the new cell (column, row), element 3 the callback
    // run when the move ends.
    void PlayAbilityAnimation(const Params& param) override;
    void PlayDestroyAnimation() override;
    void Destory() override;
    // The cobweb at the board-local point p.
    void PlayCobwebAnim(float seconds, platform::Vec3 p);

  private:
    void PlayState(std::string_view state);
    platform::Vec3 BoardOffset() const;
    void DrawThread(platform::Vec3 from, platform::Vec3 to);
    platform::Routine Die();
    void DropRoot();
};
