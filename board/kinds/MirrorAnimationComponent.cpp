/*
 * Turns the shooter's bubbles universal after a mirror pops. PlayAbilityAnimation shows the touch
 * effect and registers a turret listener; the first Idle status starts the rays and ends the
 * listening. From there the work runs in static functions on GlobalHandler with copied values and
 * Ref handles, so it does not depend on the mirror. Each ray flies to its target, plays two
 * effects there, and the end of the second asks the controller for the change.
 */
#include "board/kinds/MirrorAnimationComponent.h"

#include "board/IGamePlayCtr.h"
#include "board/bubble/Bubble.h"
#include "board/effects/EffectController.h"
#include "board/kinds/KindSupport.h"
#include "framework/core/GlobalHandler.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

namespace {
constexpr float kTouchSeconds = 2;
constexpr float kRayLife = 0.3f;
constexpr float kRayFlight = 0.1f;
constexpr float kFlashLife = 0.3f;
constexpr float kWhiteLife = 0.1f;
constexpr double kBetweenRays = 0.2;

// Plays the effect; `finish` seconds later it goes back to its pool, then `after` runs.
void PlayFor(platform::SceneObject* effect, float seconds, std::function<void()> after = nullptr) {
    // With no effect nothing is scheduled, and `after` does not run.
    if (!effect) return;
    EffectController::Of(*effect).Play(
        seconds, [effect = platform::Ref<platform::SceneObject>(effect), after = std::move(after)] {
            // The effect is back in its pool before `after` starts.
            kinds::FreeEffect(effect.Get());
            if (after) after();
        });
}
}  // namespace

MirrorAnimationComponent::~MirrorAnimationComponent() {
    StopListening();
}

void MirrorAnimationComponent::PlayAbilityAnimation(const Params& /*param*/) {
    if (!bubble) return;
    Return(desEff);
    desEff = kinds::TakeWorldEffect(EffectDef::EFF_JingXiangQiu_Touch, bubble->transform().position(),
                                    kTouchScale);
    if (desEff) {
        EffectController::Of(*desEff).Play(kTouchSeconds, WhileAlive([this] { Return(desEff); }));
    }
    // Keeps a single registration when the ability is played again before the turret goes idle.
    StopListening();
    if (IGamePlayCtr* play = IGamePlayCtr::Current()) {
        listenedTo_ = play;
        listener_ = play->AddChangeTurretStatusEvent(*bubble, [this](TurretStatus s) { OnRayShoot(s); });
    }
}

void MirrorAnimationComponent::OnRayShoot(TurretStatus status) {
    // Other statuses leave the listener in place, waiting for Idle.
    if (status != TurretStatus::Idle || !bubble) return;
    std::vector<platform::Ref<Bubble>> targets;
    if (IGamePlayCtr* play = IGamePlayCtr::Current()) {
        // The order fixes the order of the rays: the loaded bubble first, then the waiting one. An
        // empty place gets no ray.
        for (const platform::Ref<Bubble>& shooter : {play->_loadedBubble, play->_waitingBubble}) {
            if (shooter) targets.push_back(shooter);
        }
    }
    // Position and scale are read now, since the mirror may be gone when the second ray leaves.
    GlobalHandler::Instance().StartRoutine(
        Rays(std::move(targets), bubble->transform().position(), EffectScale()));
    // One Idle is enough; staying registered would send rays at each later one.
    StopListening();
}

// The parameters are taken by value because the routine outlives the call; references would dangle
// after the first wait.
platform::Routine MirrorAnimationComponent::Rays(std::vector<platform::Ref<Bubble>> targets,
                                                 platform::Vec3 from, float scale) {
    for (const platform::Ref<Bubble>& target : targets) {
        // Tested just before each ray, as a target can vanish during the 0.2 s wait.
        if (!target) continue;
        Ray(*target, from, scale);
        co_await platform::Seconds{kBetweenRays};
    }
}

void MirrorAnimationComponent::Ray(Bubble& target, platform::Vec3 from, float scale) {
    kinds::PlaySound("mirror_ball_fly");
    platform::SceneObject* ray = kinds::TakeWorldEffect(EffectDef::EFF_JingXiangQiu_FaShe, from, scale);
    // Holds a Ref and a copied scale, as it runs after Ray has returned.
    auto arrive = [aim = platform::Ref<Bubble>(&target), scale] {
        if (!aim) return;
        PlayFor(kinds::TakeEffect(EffectDef::EFF_JingXiangQiu_BaiQiu_ShanGuang, &aim->gameObject(), scale),
                kFlashLife);
        // The change waits for this effect's end: 0.1 s of flight plus 0.1 s here, about 0.2 s
        // after the ray leaves.
        PlayFor(kinds::TakeEffect(EffectDef::EFF_JingXiangQiu_BaiQiu, &aim->gameObject(), scale), kWhiteLife,
                [aim] {
                    IGamePlayCtr* play = IGamePlayCtr::Current();
                    if (aim && play) play->ChangeLaunchingPadToUniversal(aim.Get());
                });
    };
    // Without a ray effect the arrival happens at once, so the change does not hang on the ray
    // being available.
    if (!ray) {
        arrive();
        return;
    }
    // The ray lives 0.3 s but flies 0.1 s, so it stays at the target for about 0.2 s.
    PlayFor(ray, kRayLife);
    // The end point is read once at launch; the ray does not follow a target that moves.
    platform::Tween::Move(ray->transform(), target.transform().position(), kRayFlight).OnComplete(arrive);
}

void MirrorAnimationComponent::BeforeDestory() {
    BubbleAnimationComponent::BeforeDestory();
    Return(bodyEff);
    Return(desEff);
}

void MirrorAnimationComponent::Destory() {
    BubbleAnimationComponent::Destory();
    StopListening();
    Return(desEff);
}

void MirrorAnimationComponent::StopListening() {
    // A controller that has been replaced is not called; its pointer is just dropped.
    if (listenedTo_ && listenedTo_ == IGamePlayCtr::Current())
        listenedTo_->RemoveChangeTurretStatus(listener_);
    listenedTo_ = nullptr;
}
