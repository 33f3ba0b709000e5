/*
 * Plays and cleans up the effects laid over a bubble. Each effect has its own Ref, filled by Take
 * and emptied by Return, and is returned before a new one replaces it. The timed ones are routines
 * started on the bubble through RunOnBubble, which remembers their handles so that the destructor
 * can stop them. Destory returns the body effect and, through BeforeDestory, the others.
 */
#include "board/kinds/BubbleAnimationComponent.h"

#include <utility>

#include "board/GameLayout.h"
#include "board/bubble/Bubble.h"
#include "board/effects/EffectController.h"
#include "board/kinds/KindSupport.h"
#include "framework/core/ComponentEx.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace {
// A callback runs 0.1 s into the effect, and the routine ends 0.3 s after that, at 0.4 s.
constexpr double kCallbackSeconds = 0.1;
constexpr double kEndSeconds = 0.3;
constexpr float kIceBlastScale = 2.2f;
}  // namespace

BubbleAnimationComponent::~BubbleAnimationComponent() {
    // The routines run on the bubble, which can outlive this component, and they touch its members
    // after each wait.
    for (const platform::RoutineHandle& routine : routines_) routine.Stop();
}

float BubbleAnimationComponent::EffectScale() const {
    return bubble && bubble->component ? bubble->component->effectScale : 1.0f;
}

platform::SceneObject* BubbleAnimationComponent::Take(EffectDef effect, platform::SceneObject* parent,
                                                      float scale) {
    // A missing parent gives null instead of an effect, so callers test the result before playing
    // it.
    return parent ? kinds::TakeEffect(effect, parent, scale) : nullptr;
}

void BubbleAnimationComponent::Return(platform::Ref<platform::SceneObject>& effect) {
    kinds::FreeEffect(effect.Get());
    // Cleared so that a later Return does not hand the same effect back twice.
    effect.Reset();
}

platform::RoutineHandle BubbleAnimationComponent::RunOnBubble(platform::Routine routine) {
    if (!bubble) return {};
    // Finished handles are dropped at each start, so the list does not grow with every effect
    // played.
    std::erase_if(routines_, [](const platform::RoutineHandle& r) { return !r.IsRunning(); });
    platform::RoutineHandle handle = bubble->StartRoutine(std::move(routine));
    routines_.push_back(handle);
    return handle;
}

std::function<void()> BubbleAnimationComponent::WhileAlive(std::function<void()> action) const {
    // Holds life_ only weakly: once that is gone, the action is skipped and cannot reach a
    // destroyed component.
    return [life = std::weak_ptr<char>(life_), action = std::move(action)] {
        if (life.lock()) action();
    };
}

void BubbleAnimationComponent::PlayIdleAnimation(EffectDef def) {
    if (!bubble) return;
    Return(bodyEff);
    bodyEff = Take(def, &bubble->gameObject(), EffectScale());
    if (bodyEff) EffectController::Of(*bodyEff).Play();
}

void BubbleAnimationComponent::BeforeDestory() {
    Return(electricEff);
    Return(deyMaskEff);
    Return(iceMaskEff);
    Return(iceBrokenMaskEff);
}

void BubbleAnimationComponent::Destory() {
    Return(bodyEff);
    // Also what a fall leaves on the bubble: the holder is reused, its effects must not stay on it.
    BeforeDestory();
}

void BubbleAnimationComponent::PlayBuffer(BubbleBufferState state, const Params& /*param*/) {
    if (state == BubbleBufferState::Electric) ElectricEffect();
}

void BubbleAnimationComponent::ElectricEffect() {
    // A repeated strike starts afresh with one effect instead of stacking a second.
    Return(electricEff);
    if (!bubble) return;
    electricEff = Take(EffectDef::EFF_LeiJiQiu_JiZhong, &bubble->gameObject(), EffectScale());
    if (!electricEff) return;
    EffectController& controller = EffectController::Of(*electricEff);
    controller.SetLayer(GameLayout::Ins().BubbleLayout1 + 1);
    controller.Play();
}

void BubbleAnimationComponent::DeyEffect(std::function<void()> callback) {
    // For a missing or popping bubble the callback is dropped without being run, so callers must
    // not count on it.
    if (!bubble || bubble->isKilling) return;
    RunOnBubble(Wash(std::move(callback)));
}

platform::Routine BubbleAnimationComponent::Wash(std::function<void()> callback) {
    Return(deyMaskEff);
    deyMaskEff = Take(EffectDef::EFF_RanSeQiu_HuanSe, &bubble->gameObject(), 1.0f);
    if (deyMaskEff) ComponentEx::PlayAllParticleSystem(deyMaskEff.Get(), GameLayout::Ins().BubbleLayout4);
    co_await platform::Seconds{kCallbackSeconds};
    // Called while the mask is still showing, so the colour changes beneath it.
    if (callback) callback();
    co_await platform::Seconds{kEndSeconds};
    Return(deyMaskEff);
}

void BubbleAnimationComponent::IceEffect(std::function<void()> callback) {
    if (!bubble || bubble->isKilling) return;
    RunOnBubble(Ice(std::move(callback)));
}

platform::Routine BubbleAnimationComponent::Ice(std::function<void()> callback) {
    Return(iceMaskEff);
    iceMaskEff = Take(EffectDef::EFF_Bubble_Ice_self, bubble->ShowingPart(), 1.0f);
    if (iceMaskEff) EffectController::Of(*iceMaskEff).Play();
    co_await platform::Seconds{kCallbackSeconds};
    if (callback) callback();
    // Unlike the other masks, this one is not returned here: the ice stays until
    // IceEndBrokenEffect or BeforeDestory takes it away.
    co_await platform::Seconds{kEndSeconds};
}

void BubbleAnimationComponent::IceEndBrokenEffect(std::function<void()> callback) {
    // Done before the test, so the ice mask goes even when there is no bubble left to play the
    // break on. A popping bubble is not refused here, as it is in IceEffect.
    Return(iceMaskEff);
    if (!bubble) return;
    RunOnBubble(IceBreak(std::move(callback)));
}

platform::Routine BubbleAnimationComponent::IceBreak(std::function<void()> callback) {
    Return(iceBrokenMaskEff);
    iceBrokenMaskEff = Take(EffectDef::EFF_Ice_blast, &bubble->gameObject(), kIceBlastScale);
    if (iceBrokenMaskEff) EffectController::Of(*iceBrokenMaskEff).Play();
    co_await platform::Seconds{kCallbackSeconds};
    if (callback) callback();
    co_await platform::Seconds{kEndSeconds};
    // Only the blast is left to return, as the ice mask went before the routine started.
    Return(iceBrokenMaskEff);
}
