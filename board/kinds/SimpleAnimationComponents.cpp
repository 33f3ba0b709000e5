/*
 * Plays the effects of the dye, the colour changer and the lightning ball. Effects are taken with
 * Take, kept in a member and handed back with Return, and a member is returned before it is filled
 * again so that no earlier effect is left behind. The colour changer also runs a routine that must
 * be stopped when its bubble goes.
 */
#include "board/kinds/SimpleAnimationComponents.h"

#include <algorithm>

#include "board/BubbleColor.h"
#include "board/BubbleSetting.h"
#include "board/GameLayout.h"
#include "board/GameSetting.h"
#include "board/GlobalData.h"
#include "board/bubble/Bubble.h"
#include "board/effects/EffectController.h"
#include "board/kinds/BenificChangeColorBubble.h"
#include "board/kinds/BenificDeyBubble.h"
#include "board/kinds/KindSupport.h"
#include "framework/core/ComponentEx.h"
#include "platform/core/Log.h"
#include "platform/loop/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

void DeyAnimationComponent::PlayIdleAnimation(EffectDef def) {
    if (!bubble) return;
    Return(bodyEff);
    bodyEff = Take(def, &bubble->gameObject(), EffectScale());
    if (!bodyEff) return;
    ComponentEx::PlayAllParticleSystem(bodyEff.Get(), GameLayout::Ins().BubbleLayout2);
    // The cast fails for a bubble whose component is not a dye; the effect then keeps the water it
    // came with.
    const auto* dye = dynamic_cast<const BenificDeyBubble*>(bubble->component.get());
    if (!dye) return;
    platform::SceneObject* water = bodyEff->Find("Emty/Shui");
    auto* renderer = water ? water->GetComponent<platform::SpriteRenderer>() : nullptr;
    if (!renderer) {
        platform::Log::Info("DeyAnimationComponent: the idle effect has no water sprite");
        return;
    }
    // The colour index is held within 0 to 6: -1 shows sprite 0 and 9 shows sprite 6.
    renderer->SetSprite(
        kinds::SpriteAt(BubbleSetting::Ins().DeyBubbleWaterSprites, std::clamp(dye->deyColorId, 0, 6)));
}

void DeyAnimationComponent::PlayDestroyAnimation() {
    kinds::PlaySound("Chromosphere-fracture");
    if (!bubble) return;
    Return(deyBrokenEff);
    deyBrokenEff = Take(EffectDef::EFF_RanSeQiu_PoSui, &bubble->gameObject(), EffectScale());
    if (!deyBrokenEff) return;
    ComponentEx::PlayAllParticleSystem(deyBrokenEff.Get(), GameLayout::Ins().BubbleLayout3);
    // The last digit of the ID picks the colour: 23 and 3 both give colour 3.
    ComponentEx::PlayAllParticleSystem(deyBrokenEff.Get(), BubbleColor::Ins().GetColor(bubble->ID % 10));
    // The idle body goes back only once the break effect is there; if none could be taken, the
    // body stays in place.
    Return(bodyEff);
}

void DeyAnimationComponent::Destory() {
    BubbleAnimationComponent::Destory();
    Return(deyBrokenEff);
}

void ChangeColorAnimationComponent::PlayAbilityAnimation(const Params& /*param*/) {
    if (!bubble || GlobalData::useColorList.empty()) return;
    // A plain pointer that the component does not own, looked up anew at each start. It is null
    // for another kind of bubble, and the cycle then only flashes.
    bubbleComponent = dynamic_cast<BenificChangeColorBubble*>(bubble->component.get());
    // A second call would otherwise leave two cycles changing the same bubble.
    StopCycle();
    cycleTask = RunOnBubble(Cycle());
}

// Walks through the level's colours for as long as the routine is left running. The list is read
// again after each wait, so it may change size in between; an empty list ends the cycle.
platform::Routine ChangeColorAnimationComponent::Cycle() {
    std::size_t count = 0;
    for (;;) {
        const auto& list = GlobalData::useColorList;
        if (list.empty()) co_return;
        // Wraps the index before it is used: with three colours, 3 becomes 0, and if the list
        // shrank from five to three, 4 becomes 1.
        count %= list.size();
        playLightEffect();
        if (bubbleComponent) bubbleComponent->OnChangerColor(list[count]);
        ++count;
        co_await platform::Seconds{BenificChangeColorBubble::Interval()};
    }
}

void ChangeColorAnimationComponent::playLightEffect() {
    // Each step replaces the flash of the step before.
    Return(lightEffect);
    if (!bubble) return;
    lightEffect = Take(EffectDef::EFF_BianHuaQiu_ShanShuo, &bubble->gameObject(), EffectScale());
    if (lightEffect) EffectController::Of(*lightEffect).Play();
}

void ChangeColorAnimationComponent::StopCycle() {
    cycleTask.Stop();
    cycleTask = {};
}

void ChangeColorAnimationComponent::PlayDestroyAnimation() {
    // The cycle stops first, as a further step would take a new flash after this one has gone
    // back.
    StopCycle();
    Return(bodyEff);
    Return(lightEffect);
}

void ChangeColorAnimationComponent::Destory() {
    BubbleAnimationComponent::Destory();
    StopCycle();
    Return(lightEffect);
}

void FlashAnimationComponent::PlayAbilityAnimation(const Params& /*param*/) {
    kinds::PlaySound("lightingball1");
    if (!bubble) return;
    // The second sound follows after the configured interval; the first has already played, even
    // when there is no bubble.
    platform::Engine::Current().timers().After(GameSetting::Ins().flashIntervalTime, *bubble,
                                               [] { kinds::PlaySound("lightingball2"); });
    // The strike takes the place of the idle body.
    Return(bodyEff);
    Return(flashEffect);
    flashEffect = Take(EffectDef::EFF_LeiJiQiu_ChuFa, &bubble->gameObject(), EffectScale());
    if (flashEffect) EffectController::Of(*flashEffect).Play();
}

void FlashAnimationComponent::BeforeDestory() {
    BubbleAnimationComponent::BeforeDestory();
    // Only the body goes back here; the strike effect may play on until Destory.
    Return(bodyEff);
}

void FlashAnimationComponent::Destory() {
    BubbleAnimationComponent::Destory();
    Return(flashEffect);
}
