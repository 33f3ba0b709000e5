/*
 * Plays an effect's particles and animators and shifts the sorting orders of its renderers as a
 * group. Each renderer's own order is recorded before the first shift, and later changes are
 * computed from that record, so offsets do not pile up. A play counter ties a delayed finish to
 * the play that asked for it.
 */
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
    for (auto* particles : gameObject().GetComponentsInChildren<platform::ParticleSystem>(true))
        particleSys.emplace_back(particles);
    for (auto* animator : gameObject().GetComponentsInChildren<platform::Animator>(true))
        animations.emplace_back(animator);
    InitBaseLaye(Layer);
}

void EffectController::OnEnable() {
    if (mEffectName.empty()) mEffectName = gameObject().name();
}

void EffectController::InitBaseLaye(int layer) {
    baseLayer = layer;
    // Must come before the loop, which would otherwise have no orders to raise.
    RememberOrders();
    for (const auto& [renderer, order] : layerBaseDic) {
        if (renderer) renderer->SetSortingOrder(order + layer);
    }
}

platform::Routine EffectController::DesDelayTime(float seconds, std::function<void()> callback) {
    co_await platform::Seconds{seconds};
    if (callback) callback();
}

void EffectController::RememberOrders() {
    for (platform::Renderer* renderer : gameObject().GetComponentsInChildren<platform::Renderer>(true)) {
        const bool known = std::ranges::any_of(
            layerBaseDic, [renderer](const auto& entry) { return entry.first.Get() == renderer; });
        // A known renderer may already be raised: recording own order 3 under layer 10 again would
        // store 13, and the next change would give 23.
        if (known) continue;
        renders.emplace_back(renderer);
        layerBaseDic.emplace_back(renderer, renderer->sortingOrder());
    }
}

void EffectController::SetLayer(int layer) {
    Layer = std::max(layer, 0);
    RememberOrders();
    for (const auto& [renderer, order] : layerBaseDic) {
        // Uses the raw argument, not the clamped field: SetLayer(-2) draws own order 5 at 3 but
        // stores 0, so a following AddLayer(1) gives 6.
        if (renderer) renderer->SetSortingOrder(order + layer);
    }
}

void EffectController::ResetLayer() {
    Layer = baseLayer;
    for (const auto& [renderer, order] : layerBaseDic) {
        if (renderer) renderer->SetSortingOrder(order);
    }
}

void EffectController::Play(float time, std::function<void()> finish) {
    const unsigned play = ++plays_;
    if (time > 0 && finish) {
        GlobalHandler::Instance().DelayTime(
            time, [self = platform::Ref<EffectController>(this), play, finish = std::move(finish)] {
                // If play 1 asks for 2 seconds and play 2 starts after 1, the counter is 2 when
                // the first timer fires, so that finish is dropped. A destroyed effect cannot have
                // been replayed, so its finish still runs.
                if (!self || self->plays_ == play) finish();
            });
    }
    gameObject().SetActive(true);
    // Raises orders that ResetLayer had put back and takes in renderers added since the last
    // change.
    SetLayer(Layer);
    for (const auto& particles : particleSys) {
        if (!particles) continue;
        particles->gameObject().SetActive(true);
        particles->Play();
    }
    for (const auto& animator : animations) {
        if (!animator) continue;
        animator->gameObject().SetActive(true);
        animator->SetEnabled(true);
    }
}
