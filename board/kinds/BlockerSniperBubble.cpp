/*
 * Shoots down a flying bubble of the sniper's colour. FunctionExecution finds the target and
 * Absorb stops it, takes it off the flying list and sends a shot effect. Two chained timers then
 * swap the shot for a hit effect, destroy the target and end the shot.
 */
#include "board/kinds/BlockerSniperBubble.h"

#include <algorithm>

#include "board/BubbleSetting.h"
#include "board/GameSetting.h"
#include "board/GlobalData.h"
#include "board/bubble/Bubble.h"
#include "board/kinds/KindSupport.h"
#include "platform/loop/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace {
// The second wait starts when the first ends, so the target goes after 0.1 s and the shot ends
// after 0.1 + 0.2 = 0.3 s.
constexpr double kShotSeconds = 0.1;
constexpr double kHitSeconds = 0.2;
constexpr float kShotScale = 0.4f;
constexpr float kSniperEffectScale = 0.9f;
}  // namespace

void BlockerSniperBubble::SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) {
    // The last digit picks the sprite: id 11 takes entry 0 and id 16 takes entry 5.
    kinds::ColourAs(*this, id, animateTouch, orderLayer, isInit,
                    {.sprite = kinds::SpriteAt(BubbleSetting::Ins().BubbleSpecials, id % 10 - 1),
                     .effect = EffectDef::Sniper,
                     .scale = kSniperEffectScale});
}

float BlockerSniperBubble::Reach() {
    return 2 * GlobalData::Bubble_Diameter + GameSetting::Ins().SniperRange;
}

void BlockerSniperBubble::FunctionExecution() {
    const auto* flying = kinds::FlyingBubbles();
    if (!_bubble || !flying || flying->empty()) return;
    // Sniper 13 looks for colour 3. The target's whole ID must equal 3, so a bubble with ID 303 is
    // passed over.
    const int colour = _bubble->ID % 10;
    const auto target = std::ranges::find_if(*flying, [&](const Bubble* b) {
        return b && b->ID == colour && kinds::DistanceXY(*_bubble, *b) < Reach();
    });
    if (target != flying->end()) Absorb(*target);
}

void BlockerSniperBubble::Absorb(Bubble* target) {
    if (!_bubble || !target) return;
    target->isMoving = false;
    target->DisconnectBubble(false);
    kinds::PlaySound("sniper");
    // Removed at once, though the bubble lives 0.1 s longer; otherwise the next frame's scan could
    // pick it again.
    if (auto* flying = kinds::FlyingBubbles()) std::erase(*flying, target);

    const platform::Vec3 from = _bubble->transform().position();
    // Kept by value for the later step, so the hit effect has its place even if the target is gone
    // by then.
    const platform::Vec3 to = target->transform().position();
    platform::SceneObject* shot =
        kinds::TakeWorldEffect(EffectDef::EFF_Hinder_sinper_shoot, from, kShotScale);
    if (shot) kinds::TurnToward(*shot, from, to);

    // Bound to the sniper's object, not to this use of it: the shot must end even when the sniper
    // pops meanwhile, and a recycled holder lives on in its pool.
    auto& timers = platform::Engine::Current().timers();
    timers.After(kShotSeconds, *_bubble,
                 [self = platform::Ref<Bubble>(_bubble), shot = platform::Ref<platform::SceneObject>(shot),
                  aim = platform::Ref<Bubble>(target), to] {
                     kinds::FreeEffect(shot.Get());
                     platform::SceneObject* hit =
                         kinds::TakeWorldEffect(EffectDef::EFF_Hinder_sinper_bomb, to, 1);
                     if (aim) platform::Destroy(&aim->gameObject());
                     // Nested so that the hit effect can be freed later; the shot is ended here
                     // and not when the target is destroyed, which leaves time for the effect to
                     // show.
                     platform::Engine::Current().timers().After(
                         kHitSeconds, *self, [hit = platform::Ref<platform::SceneObject>(hit)] {
                             kinds::FreeEffect(hit.Get());
                             kinds::ShootInterrupted();
                         });
                 });
}
