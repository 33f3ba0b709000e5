/*
 * Holds the shared machinery of the tutorial dialogs. One sequence serves either the aim sweep or
 * the delayed pointer, so starting one ends the other. blocking_ remembers whether this dialog
 * still owes the board its touches: blocking sets it, unblocking and FinishCard clear it, and
 * OnDestroy settles what is left.
 */
#include "screens/guide/GuideDialog.h"

#include <string>

#include "data/tables/BubbleConfig.h"
#include "data/tables/GuideConfig.h"
#include "framework/core/ComponentEx.h"
#include "platform/core/Log.h"
#include "platform/loop/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tween.h"
#include "play/GamePlayCtr.h"
#include "play/GameSceneController.h"
#include "screens/GuideManager.h"
#include "screens/guide/GuideMask.h"

void GuideDialog::BlockBoardTouches() {
    blocking_ = true;
    GamePlayCtr::Instance().GuideDialogShow(true);
}

void GuideDialog::UnblockBoardTouches() {
    blocking_ = false;
    GamePlayCtr::Instance().GuideDialogShow(false);
}

void GuideDialog::StartAimSweep() {
    StopMotion();
    angle_ = kSweepHigh;
    const auto get = [this] { return angle_; };
    const auto set = [this](float v) { angle_ = v; };
    sequence_ = platform::Sequence::Create(*this);
    sequence_.Append(platform::Tween::To<float>(*this, get, set, kSweepLow, kSweepSeconds))
        .Append(platform::Tween::To<float>(*this, get, set, kSweepHigh, kSweepSeconds));
    // A full cycle takes 2 s: from 130 down to 50 in the first, back up in the second. Each update
    // passes the current angle_ to the aim line.
    sequence_.SetLoops(-1).OnUpdate([this] { GamePlayCtr::Instance().GuideShootArrowMoved(angle_); });
}

void GuideDialog::StartDelayedPointer(platform::SceneObject* hand, GuideMask* mask, platform::Vec3 target) {
    StopMotion();
    // The callback runs 0.1 s later, so it holds Refs and looks the objects up again instead of
    // keeping raw pointers; a missing hand or mask is skipped, but the dialog still becomes
    // closable.
    const platform::Ref<platform::SceneObject> handRef(hand);
    const platform::Ref<GuideMask> maskRef(mask);
    sequence_ = platform::Sequence::Create(*this);
    sequence_.AppendInterval(kPointerDelay).AppendCallback([this, handRef, maskRef, target] {
        IsClose = true;
        if (platform::SceneObject* h = handRef.Get()) {
            h->transform().SetPosition(target);
            h->SetActive(true);
        }
        if (GuideMask* m = maskRef.Get()) {
            m->gameObject().SetActive(true);
            m->StartGuide();
        }
    });
}

const BubbleConfig* GuideDialog::CardBubble(const GuideConfig* guide) {
    const BubbleConfig* bubble = guide ? BubbleConfig::Get(guide->GuideType) : nullptr;
    if (!bubble) {
        platform::Log::Error("Bubble tutorial: no bubble row for tutorial type " +
                             (guide ? std::to_string(guide->GuideType) : std::string("none")) +
                             "; the dialog closes");
    }
    return bubble;
}

void GuideDialog::CloseSoon() {
    // Bound to the dialog, unlike the timer in FinishCard, as the callback uses this.
    platform::Engine::Current().timers().After(0, *this, [this] { Close(); });
}

void GuideDialog::FinishCard() {
    // Cleared now so that OnDestroy does not lift the block ahead of the timer below, which does
    // it after the finish is reported.
    blocking_ = false;
    GameSceneController& flow = GameSceneController::Instance();
    flow.PauseGame();
    // Bound to the level flow, not to the dialog, which may be gone before it
    // runs.
    platform::Engine::Current().timers().After(kCardFinishDelay, flow, [] {
        GuideManager::Instance().CloseGuideDialog();
        GamePlayCtr::Instance().GuideDialogShow(false);
        GameSceneController::Instance().RecoverGame();
    });
}

void GuideDialog::StopMotion() {
    sequence_.Kill();
}

void GuideDialog::OnDestroy() {
    StopMotion();
    // A dialog removed without closing (its level torn down) still gives the
    // board back; straight to the flag, as the level controller may be gone
    // already.
    if (blocking_) GuideManager::Instance().isGuideDialogShow = false;
    DialogBase::OnDestroy();
}
