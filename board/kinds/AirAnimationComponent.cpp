/*
 * Plays the fish's swim: a start splash and sounds, a moving body that replaces the idle one, a
 * tween along the path, and a closing splash before the bubble is recycled. PlayAbilityAnimation
 * starts the tween, whose completion calls OnSwimEnd, which sets the timer for the kill. The
 * effects are kept in fields, and each is returned before a new one takes its place.
 */
#include "board/kinds/AirAnimationComponent.h"

#include <algorithm>
#include <vector>

#include "board/EffectList.h"
#include "board/bubble/Bubble.h"
#include "board/effects/EffectController.h"
#include "board/kinds/KindSupport.h"
#include "framework/audio/AudioManager.h"
#include "platform/loop/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

namespace {
constexpr float kUnhookDelay = 0.2f;
constexpr float kUnhookVolume = 0.9f;

// The loop starts at the second point, so an empty path or a single point has length 0.
float PathLength(const std::vector<platform::Vec3>& path) {
    float length = 0;
    for (std::size_t i = 1; i < path.size(); ++i) length += platform::Vec3::Distance(path[i - 1], path[i]);
    return length;
}
}  // namespace

void AirAnimationComponent::PlayAbilityAnimation(const Params& param) {
    if (!bubble || !EffectList::GetPs(EffectDef::EFF_QiPaoYu_ShuiHua)) return;
    const float scale = EffectScale();
    Return(waterEffect);
    waterEffect =
        kinds::TakeWorldEffect(EffectDef::EFF_QiPaoYu_ShuiHua, bubble->transform().position(), scale);
    if (waterEffect) EffectController::Of(*waterEffect).Play();

    AudioManager::Instance().PlaySounds("shark", false, 1);
    AudioManager::Instance().DelayPlaySounds("unhook", false, kUnhookVolume, -1, kUnhookDelay);
    Return(bodyEff);
    Return(shakeEffect);
    shakeEffect = Take(EffectDef::EFF_Battle_AirFish_Move, &bubble->gameObject(), scale);
    if (shakeEffect) {
        shakeEffect->transform().SetLocalEulerAngles({});
        EffectController::Of(*shakeEffect).Play();
    }

    // The pointer form of any_cast gives null for another type instead of throwing. Without a
    // usable path the splash, sounds and moving body have already started, but no tween runs and
    // OnSwimEnd is not reached from here.
    const auto* path = param.empty() ? nullptr : std::any_cast<std::vector<platform::Vec3>>(&param[0]);
    if (!path || path->empty()) return;
    // The fish starts on the first point: the tween runs from there through the others.
    const std::vector<platform::Vec3> points = *path;
    const std::vector<platform::Vec3> ahead(points.begin() + 1, points.end());
    platform::Transform& fish = bubble->transform();
    // Dividing length by speed keeps the pace the same on any path: 3 units up and 3.5 sideways
    // make 6.5, which takes 1 second.
    platform::Tween::Path(fish, ahead, PathLength(points) / kSwimSpeed)
        .SetEase(platform::Ease::Linear)
        .OnWaypoint([this, life = Life(), points](int i) {
            // The tween can outlast this component or its effect, so the life token is checked
            // before any field is read.
            if (!life.lock() || !shakeEffect || !bubble) return;
            // The fish faces the point it swims to next: up the column, then sideways.
            const int last = static_cast<int>(points.size()) - 1;
            // The index stops at 2 and at the last point: with three points, i = 0 looks at point
            // 1, while i = 1 and i = 2 look at point 2.
            const platform::Vec3 point = points[static_cast<std::size_t>(std::min({i + 1, 2, last}))];
            const float s = bubble->transform().position().x - point.x;
            // A target to the left (s > 0) turns the body 90 degrees, one to the right -90, and
            // one straight above leaves it upright.
            const float angle = s > 0 ? 90.0f : (s < 0 ? -90.0f : 0.0f);
            shakeEffect->transform().SetEulerAngles({0, 0, angle});
        })
        .OnComplete(WhileAlive([this] { OnSwimEnd(); }));
}

void AirAnimationComponent::OnSwimEnd() {
    if (!bubble) return;
    Return(finishWaterEff);
    finishWaterEff = kinds::TakeWorldEffect(EffectDef::EFF_QiPaoYu_FinishShuiHua,
                                            bubble->transform().position(), EffectScale());
    if (finishWaterEff) EffectController::Of(*finishWaterEff).Play();
    Return(shakeEffect);
    // The pop routine may recycle the fish first; this use of the holder then is over.
    Bubble& fish = *bubble;
    // The callback captures the bubble and not this component, whose `bubble` field may have
    // changed by then.
    platform::Engine::Current().timers().After(kGoneSeconds, fish,
                                               fish.ForThisUse([&fish] { fish.ImmediteKill(); }));
}

void AirAnimationComponent::PlayDestroyAnimation() {
    // The swim's own effects stay, as OnSwimEnd and Destory return them.
    Return(bodyEff);
}

void AirAnimationComponent::Destory() {
    BubbleAnimationComponent::Destory();
    Return(waterEffect);
    Return(finishWaterEff);
    Return(shakeEffect);
}
