#include "board/effects/TweenScaleController.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

void TweenScaleController::Play(float /*d*/) {
    platform::Transform& own = transform();
    platform::Tween::KillTweensOf(gameObject());
    own.SetLocalScale(from);
    platform::Tween::Scale(own, to, kHalfSeconds)
        .SetEase(platform::Ease::InOutSine)
        .SetLoops(-1, platform::LoopType::Yoyo);
}
