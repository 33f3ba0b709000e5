/*
 * Plays a plane bubble's ability: one plane turns a chosen bubble into a plane bubble, and ghost
 * copies fly to the other targets and eliminate them. PlayAbilityAnimation unpacks the arguments,
 * registers the targets with EliminateActionManager, then calls SendPlane and SendCopies. The
 * plane belongs to this object and is returned through planeEffect, while the copies finish
 * through callbacks that hold Refs instead of this. An elimination is prepared when its copy is
 * sent and executed when the copy arrives.
 */
#include "board/kinds/PlaneAnimationComponent.h"

#include <string>

#include "board/EffectList.h"
#include "board/bubble/Bubble.h"
#include "board/bubble/BubbleFactory.h"
#include "board/effects/EffectController.h"
#include "board/effects/EffectRandomMove.h"
#include "board/eliminate/EliminateActionManager.h"
#include "board/kinds/KindSupport.h"
#include "framework/core/DebugUtils.h"
#include "framework/core/GlobalHandler.h"
#include "platform/loop/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace {
constexpr int kPlaneCover = 12;

// A plain colour bubble turns into a plane bubble of its colour; false for one without a colour.
bool Possess(Bubble* target) {
    // Nothing to change counts as done, so the caller still returns its plane.
    if (!target || !target->IsNormalBubble() || !target->component) return true;
    int colour = -1;
    if (!target->component->IsContainColor(colour)) {
        DebugUtils::Log("Tips", std::string("Possession ball has no color available!"));
        return false;
    }
    // The new id joins colour and kind: colour 3 gives 3 * 100 + 12 = 312.
    BubbleFactory::ChangeBubble(target, colour * 100 + kPlaneCover, -1, false);
    return true;
}
}  // namespace

void PlaneAnimationComponent::PlayIdleAnimation(EffectDef def) {
    if (!bubble) return;
    Return(bodyEff);
    bodyEff = Take(def, bubble->ShowingPart(), EffectScale());
    if (bodyEff) EffectController::Of(*bodyEff).Play();
}

void PlaneAnimationComponent::PlayAbilityAnimation(const Params& param) {
    // The first argument must itself be a Params of two entries, a Bubble* and a vector of
    // Bubble*. The pointer form of any_cast gives null on another type instead of throwing, so
    // wrong arguments end the call quietly.
    const auto* pair = param.empty() ? nullptr : std::any_cast<Params>(&param[0]);
    if (!bubble || !pair || pair->size() != 2) return;
    Bubble* const* cloneTarget = std::any_cast<Bubble*>(&(*pair)[0]);
    const auto* given = std::any_cast<std::vector<Bubble*>>(&(*pair)[1]);
    if (!cloneTarget || !given) return;
    // Filtering works on a copy; the caller's list stays as given.
    std::vector<Bubble*> targets = *given;
    EliminateActionManager& actions = EliminateActionManager::Instance();
    actions.PlaneFilter(targets);
    // Registered after filtering and before the template tests, so it happens even when no effect
    // can be shown.
    actions.AddPlaneBubbles(targets);
    if (!EffectList::GetPs(EffectDef::EFF_ZhiFeiJi_Fly)) return;
    SendPlane(*cloneTarget);
    if (!EffectList::GetPs(EffectDef::EFF_ZhiFeiJi_XuYing_Fly)) return;
    SendCopies(targets);
    kinds::PlaySound("Paper_Airplane");
}

void PlaneAnimationComponent::SendPlane(Bubble* cloneTarget) {
    Return(planeEffect);
    planeEffect = kinds::TakeEffect(EffectDef::EFF_ZhiFeiJi_Fly, nullptr, 1.0f);
    if (!planeEffect) return;
    EffectController::Of(*planeEffect).Play();
    planeEffect->transform().SetPosition(bubble->transform().position());
    // With nowhere to fly, the plane goes straight back to the pool.
    if (!cloneTarget) {
        Return(planeEffect);
        return;
    }
    EffectRandomMove::Of(*planeEffect)
        .Move(cloneTarget->transform(), [this, life = Life(), target = platform::Ref<Bubble>(cloneTarget)] {
            // Without a colour the plane stays where it is until this bubble goes.
            if (Possess(target.Get()) && life.lock()) Return(planeEffect);
        });
}

void PlaneAnimationComponent::SendCopies(const std::vector<Bubble*>& targets) {
    // Drops the references alone; copies still in flight are freed by their own arrival callbacks.
    copyBubbleEffects.clear();
    for (std::size_t i = 0; i < targets.size(); ++i) {
        Bubble* target = targets[i];
        DebugUtils::Log("Tips", std::to_string(i) +
                                    " copy:" + (target ? target->gameObject().name() : "null") + "  " +
                                    (target && target->isKilling ? "True" : "False"));
        // A target that is gone, dying or without rootDelay is logged and skipped; the others
        // still get their copies.
        if (!target || !target->IsAlive() || target->isKilling || !target->rootDelay) {
            DebugUtils::LogError(
                {std::string("Tips"),
                 (target ? target->gameObject().name() : std::string("null")) + " 已经被销毁！"});
            continue;
        }
        platform::SceneObject* copy = kinds::TakeEffect(EffectDef::EFF_ZhiFeiJi_XuYing_Fly, nullptr, 1.0f);
        if (!copy) continue;
        EffectController::Of(*copy).Play();
        copy->transform().SetPosition(bubble->transform().position());
        // Hidden at the start point until kCopyDelay has passed.
        copy->SetActive(false);
        copyBubbleEffects.emplace_back(copy);
        // The action is captured by the callbacks below, so that each arrival executes the one
        // made for its own target.
        auto action = EliminateActionManager::Instance().TriggerPlaneEliminate(EliminateType::Plane, target);
        GlobalHandler::Instance().DelayTime(kCopyDelay, [copy = platform::Ref<platform::SceneObject>(copy),
                                                         aim = platform::Ref<Bubble>(target), action] {
            // Both are tested again because either may have gone during the delay.
            if (!copy || !aim) return;
            copy->SetActive(true);
            EffectRandomMove::Of(*copy).Move(aim->transform(), [copy, aim, action] {
                // The blast comes before the elimination, since OnCopyPlaneArrive shows none for a
                // target already marked isKilling.
                OnCopyPlaneArrive(aim.Get());
                kinds::FreeEffect(copy.Get());
                EliminateActionManager::Instance().ExcuteOneEliminate(EliminateType::Plane, action);
                kinds::PlaySound("bomb_explode");
            });
        });
    }
}

void PlaneAnimationComponent::OnCopyPlaneArrive(Bubble* target) {
    if (!target || target->isKilling || !target->component) return;
    platform::SceneObject* blast =
        kinds::TakeWorldEffect(EffectDef::EFF_ZhiFeiJi_BaoZha, target->transform().position(), 1.0f);
    if (!blast) return;
    // Captures the blast alone, so it is returned after kBlastSeconds whatever happens to the
    // target.
    EffectController::Of(*blast).Play(kBlastSeconds, [blast = platform::Ref<platform::SceneObject>(blast)] {
        kinds::FreeEffect(blast.Get());
    });
}

void PlaneAnimationComponent::BeforeDestory() {
    BubbleAnimationComponent::BeforeDestory();
    Return(bodyEff);
}

void PlaneAnimationComponent::Destory() {
    BubbleAnimationComponent::Destory();
    // Returned here and not in BeforeDestory, which lets the plane go on flying between the two
    // hooks.
    Return(planeEffect);
}
