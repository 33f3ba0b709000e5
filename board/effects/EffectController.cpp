#include "board/effects/EffectController.h"

#include <algorithm>

#include "framework/core/GlobalHandler.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"

EffectController& EffectController::Of(platform::SceneObject& effect) {
    return *effect.GetOrAddComponent<EffectController>();
}

void EffectController::Awake() {
    baseLayer = Layer;
    RememberOrders();
    for (const auto& [renderer, order] : baseOrders_) renderer->SetSortingOrder(order + Layer);
}

void EffectController::RememberOrders() {
    for (platform::Renderer* renderer : gameObject().GetComponentsInChildren<platform::Renderer>(true)) {
        const bool known = std::ranges::any_of(
            baseOrders_, [renderer](const auto& entry) { return entry.first.Get() == renderer; });
        if (!known) baseOrders_.emplace_back(renderer, renderer->sortingOrder());
    }
}

void EffectController::SetLayer(int layer) {
    Layer = std::max(layer, 0);
    RememberOrders();
    for (const auto& [renderer, order] : baseOrders_) {
        if (renderer) renderer->SetSortingOrder(order + layer);
    }
}

void EffectController::ResetLayer() {
    Layer = baseLayer;
    for (const auto& [renderer, order] : baseOrders_) {
        if (renderer) renderer->SetSortingOrder(order);
    }
}

void EffectController::Play(float time, std::function<void()> finish) {
    const unsigned play = ++plays_;
    if (time > 0 && finish) {
        GlobalHandler::Instance().DelayTime(
            time, [self = platform::Ref<EffectController>(this), play, finish = std::move(finish)] {
                if (!self || self->plays_ == play) finish();
            });
    }
    gameObject().SetActive(true);
    SetLayer(Layer);
    for (auto* particles : gameObject().GetComponentsInChildren<platform::ParticleSystem>(true)) {
        particles->gameObject().SetActive(true);
        particles->Play();
    }
    for (auto* animator : gameObject().GetComponentsInChildren<platform::Animator>(true)) {
        animator->gameObject().SetActive(true);
        animator->SetEnabled(true);
    }
}
