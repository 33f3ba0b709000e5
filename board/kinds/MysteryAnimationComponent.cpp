/*
 * Shows a mystery bubble's idle and reveal effects from the pool. The idle effect is a child of
 * the bubble and its Body sprite is picked from the component's first colour; the reveal effect
 * stands free in the world. Each is held in a Ref until a newer one replaces it or a teardown hook
 * calls FreeEffects.
 */
#include "board/kinds/MysteryAnimationComponent.h"

#include "board/BubbleSetting.h"
#include "board/bubble/Bubble.h"
#include "board/kinds/KindSupport.h"
#include "framework/core/ComponentEx.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

void MysteryAnimationComponent::PlayIdleAnimation() {
    BubbleAnimationComponent::PlayIdleAnimation();
    if (!bubble || !bubble->component) return;
    const BubbleComponent& kind = *bubble->component;
    platform::SceneObject* effect =
        kinds::TakeEffect(EffectDef::EFF_ShenMiQiu, &bubble->gameObject(), kind.effectScale);
    if (!effect) return;
    // The old effect is freed after the new one is in hand, so a failed take leaves the bubble
    // with its present look.
    kinds::FreeEffect(bodyEff.Get());
    bodyEff = effect;
    // Colour 3 uses entry 2; 0 and -1 both fall back to entry 0.
    const int entry = kind.colors[0] >= 1 ? kind.colors[0] - 1 : 0;  // -1: no colour
    platform::SceneObject* body = effect->Find("Body");
    auto* renderer = body ? body->GetComponent<platform::SpriteRenderer>() : nullptr;
    if (renderer) renderer->SetSprite(kinds::SpriteAt(BubbleSetting::Ins().MysterySprites, entry));
}

void MysteryAnimationComponent::PlayAbilityAnimation(const std::vector<std::any>& param) {
    BubbleAnimationComponent::PlayAbilityAnimation(param);
    if (!bubble) return;
    // Taken without a parent, at the place where the bubble is now.
    platform::SceneObject* effect =
        kinds::TakeWorldEffect(EffectDef::EFF_ShenMiQiu_FanKui, bubble->transform().position(), 1);
    if (!effect) return;
    kinds::FreeEffect(desEff.Get());
    desEff = effect;
    ComponentEx::PlayAllParticleSystem(effect);
}

void MysteryAnimationComponent::BeforeDestory() {
    BubbleAnimationComponent::BeforeDestory();
    FreeEffects();
}

void MysteryAnimationComponent::Destory() {
    BubbleAnimationComponent::Destory();
    FreeEffects();
}

void MysteryAnimationComponent::FreeEffects() {
    kinds::FreeEffect(bodyEff.Get());
    // Emptied so that the second teardown hook finds nothing and does not give the same object to
    // the pool twice.
    bodyEff.Reset();
    kinds::FreeEffect(desEff.Get());
    desEff.Reset();
}
