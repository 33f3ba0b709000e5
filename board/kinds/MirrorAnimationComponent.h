#pragma once

#include <vector>

#include "board/PlayStatus.h"
#include "board/kinds/BubbleAnimationComponent.h"
#include "platform/core/Vec.h"
#include "platform/routine/Routine.h"

class IGamePlayCtr;

// The mirror's: when it pops, its rays turn the bubbles on the shooter universal as soon as the
// shooter is next idle.
class MirrorAnimationComponent : public BubbleAnimationComponent {
  public:
    static constexpr float kTouchScale = 0.45f;

    ~MirrorAnimationComponent() override;

    platform::Ref<platform::SceneObject> desEff;

    void PlayAbilityAnimation(const Params& param) override;
    void BeforeDestory() override;
    void Destory() override;
    void OnRayShoot(TurretStatus status);

  private:
    // Runs on the persistent handler: the mirror may be recycled while its rays fly.
    static platform::Routine Rays(std::vector<platform::Ref<Bubble>> targets, platform::Vec3 from,
                                  float scale);
    static void Ray(Bubble& target, platform::Vec3 from, float scale);
    void StopListening();

    IGamePlayCtr* listenedTo_ = nullptr;
    int listener_ = 0;
};
