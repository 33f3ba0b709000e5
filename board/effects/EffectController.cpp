#include "board/effects/EffectController.h"

#include <algorithm>

#include "platform/loop/Engine.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"

EffectController& EffectController::Of(platform::SceneObject& effect) {
    return *effect.GetOrAddComponent<EffectController>();
}

void EffectController::RememberOrders() {
    for (platform::Renderer* renderer : gameObject().GetComponentsInChildren<platform::Renderer>(true)) {
        const bool known = std::ranges::any_of(
            baseOrders_, [renderer](const auto& entry) { return entry.first.Get() == renderer; });
        if (!known) baseOrders_.emplace_back(renderer, renderer->sortingOrder());
    }
}

void EffectController::SetLayer(int layer) {
    layer_ = std::max(layer, 0);
    RememberOrders();
    for (const auto& [renderer, order] : baseOrders_) {
        if (renderer) renderer->SetSortingOrder(order + layer_);
    }
}

void EffectController::Play(float time, std::function<void()> finish) {
    gameObject().SetActive(true);
    SetLayer(layer_);
    for (auto* particles : gameObject().GetComponentsInChildren<platform::ParticleSystem>(true)) {
        particles->gameObject().SetActive(true);
        particles->Play();
    }
    for (auto* animator : gameObject().GetComponentsInChildren<platform::Animator>(true)) {
        animator->gameObject().SetActive(true);
        animator->SetEnabled(true);
    }
    const unsigned use = ++use_;
    if (time <= 0 || !finish) return;
    platform::Engine::Current().timers().After(time, *this, [this, use, finish = std::move(finish)] {
        if (use_ == use) finish();
    });
}
