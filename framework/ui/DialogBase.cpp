/*
 * Carries out a dialog's side of opening and closing, while DialogMgr decides when each happens.
 * PlayShowAnimation picks either tweens on the template root or an animator, and both paths finish
 * in Completed. Completed asks DialogMgr whether the dialog is still closing, so a late callback
 * cannot finish the wrong phase. Callbacks that may outlive the dialog hold a Ref and test it
 * before use.
 */
#include "framework/ui/DialogBase.h"

#include <algorithm>
#include <string>

#include "framework/core/DebugUtils.h"
#include "framework/core/MyUtilities.h"
#include "framework/core/ResourceMgr.h"
#include "framework/ui/ButtonEx.h"
#include "framework/ui/DialogMgr.h"
#include "framework/ui/TweenAlpha.h"
#include "framework/ui/TweenPosition.h"
#include "framework/ui/TweenRotation.h"
#include "framework/ui/TweenScale.h"
#include "platform/core/Log.h"
#include "platform/loop/Engine.h"
#include "platform/render/Animator.h"
#include "platform/render/Screen.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using platform::SceneObject;
using platform::Vec3;

namespace {

constexpr const char* kMaskPath = "Prefab/DialogMask";
constexpr int kUiLayer = 5;
constexpr int kLinear = static_cast<int>(platform::Ease::Linear);
constexpr int kSineInOut = static_cast<int>(platform::Ease::InOutSine);
constexpr Vec3 kFullTurn{0, 0, 359};

void ResetLocalPose(SceneObject& object) {
    object.transform().SetLocalPosition({});
    object.transform().SetLocalEulerAngles({});
    object.transform().SetLocalScale(1);
}

// Sets a tween component on `root` up for one pass and plays it; only the completing one reports.
// An `ease` of 0 keeps the component's own.
template <class T, class V>
void PlayPart(SceneObject& root, V from, V to, float duration, int ease, bool isOpen,
              UITweener::TweenCompleteHandle done) {
    // The component may be left from an earlier pass, so its range, duration and callback are all
    // written again. Assigning a null `done` also clears an old callback that would otherwise
    // report a second end.
    T* tween = root.GetOrAddComponent<T>();
    tween->from = from;
    tween->to = to;
    tween->duration = duration;
    if (ease != 0) tween->ease = ease;
    tween->onFinished = std::move(done);
    // Opening and closing share the same from and to values; only this flag tells them apart.
    tween->Play(isOpen);
}

// Picks a start for the random slide, with each coordinate between 0 and the root's size: an 800
// by 600 root gives x in 0 to 800 and y in 0 to 600. Without a RectTransform the result is the
// origin.
Vec3 RandomPointIn(const SceneObject& root) {
    const auto* rect = root.GetComponent<platform::RectTransform>();
    const platform::Vec2 size = rect ? rect->size() : platform::Vec2{};
    platform::Random& random = platform::Engine::Current().random();
    const float x = random.Range(0.0f, size.x);
    const float y = random.Range(0.0f, size.y);
    return {x, y, 0};
}

}  // namespace

void DialogBase::OnInit(std::vector<std::any> args) {
    // Stored before Init so that code run from there can already read the arguments.
    _dialogArgs = std::move(args);
    Init();
}

// Derives the template path from the object's name, which DialogMgr sets to the registered dialog
// name: "Shop" gives "Dialog/Shop".
void DialogBase::OnInitSkinFront() {
    SetMainSkinPath("Dialog/" + gameObject().name());
}

void DialogBase::OnInitSkin() {
    ViewBase::OnInitSkin();
    // The skin is looked up only after the base step; a dialog without one is left alone here and
    // turned away by DialogMgr::Open.
    if (!_setSize || !skin()) return;
    auto* rect = skin()->GetComponent<platform::RectTransform>();
    if (!rect) return;
    const platform::Vec2 size = CanvasSizeDelta();
    rect->SetSizeWithCurrentAnchors(platform::RectTransform::Axis::Horizontal, size.x);
    rect->SetSizeWithCurrentAnchors(platform::RectTransform::Axis::Vertical, size.y);
}

void DialogBase::Close() {
    // Set before the manager is called, so a mask tap or CloseThis arriving during the closing
    // does not start another.
    isClose = true;
    DialogMgr::Instance().HideDialog(gameObject().name());
}

void DialogBase::CloseImmediate() {
    DialogMgr::Instance().DestroyDialog(gameObject().name());
}

void DialogBase::CreateMask() {
    SceneObject* mask = ResourceMgr::Instance().Load<SceneObject>(kMaskPath, true, &transform());
    if (!mask) return;  // the loader has said why
    const platform::RectTransform* canvas = M_Canvas();
    // The mask covers the canvas, or the whole screen when there is no canvas.
    mask->GetOrAddComponent<platform::RectTransform>()->SetSizeDelta(canvas ? canvas->size()
                                                                            : platform::Screen::size());
    mask->SetLayer(kUiLayer);
    auto* maskCanvas = mask->GetOrAddComponent<platform::Canvas>();
    maskCanvas->SetOverrideSorting(true);
    maskCanvas->SetSortingOrder(0);
    mask->GetOrAddComponent<platform::GraphicRaycaster>();
    if (_maskStyle == DialogMaskSytle::Open) {
        auto* button = mask->GetOrAddComponent<ButtonEx>();
        // The callback lives on the mask's button, so it holds Refs and checks that the dialog and
        // the button still exist when the tap comes.
        button->onLeftClick = [self = platform::Ref<DialogBase>(this),
                               clicked = platform::Ref<ButtonEx>(button)](platform::Transform&) {
            // A tap rejected here leaves the button enabled, so a later tap can still close the
            // dialog.
            if (MyUtilities::IsFastClick()) return;
            // The mask takes one accepted tap only.
            if (clicked) clicked->SetEnabled(false);
            if (self && !self->isClose) self->Close();
        };
    }
    // Must be stored before RefreshAlpha, which returns early while there is no mask.
    _mask = mask;
    RefreshAlpha();
    ResetLocalPose(*mask);
}

void DialogBase::RefreshAlpha() {
    if (!_mask) return;
    auto* image = _mask->GetOrAddComponent<platform::Image>();
    image->SetColor({0, 0, 0, _alpha});
    image->SetRaycastTarget(_alpha > 0);
}

void DialogBase::PlayShowAnimation(bool isOpen) {
    if (_showStyle == DialogShowStyle::Custom) {
        OnCustomShow(isOpen);
    } else {
        PlayMotion(isOpen);
    }
}

// Starts all parts of the style's motion together, with one of them chosen to report the end. The
// part named by `completes` must be one the motion really plays; otherwise Completed is never
// called and a closing dialog stays in the manager's list.
void DialogBase::PlayMotion(bool isOpen) {
    const DialogShowMotion motion = MotionOf(_showStyle);
    SceneObject* root = skin();
    // With nothing to wait for, the end is reported within this call, so DialogMgr must have
    // updated its lists before it starts the animation.
    if (motion.completes == DialogShowMotion::Part::None || !root) return Completed(isOpen);
    // A re-show or close replaces whatever motion still runs.
    platform::Tween::KillTweensOf(*root);
    // Gives the callback to the completing part and null to the others, so a fade with a scale
    // still ends once.
    const auto doneFor = [&](DialogShowMotion::Part part) -> UITweener::TweenCompleteHandle {
        if (motion.completes != part) return nullptr;
        return [self = platform::Ref<DialogBase>(this), isOpen] {
            if (self) self->Completed(isOpen);
        };
    };
    const float duration = _openDuration;
    if (motion.fade) {
        root->GetOrAddComponent<platform::CanvasGroup>();
        PlayPart<TweenAlpha>(*root, 0.0f, 1.0f, duration, 0, isOpen, doneFor(DialogShowMotion::Part::Fade));
    }
    if (motion.scale) {
        PlayPart<TweenScale>(*root, Vec3{}, Vec3::One(), duration, kLinear, isOpen,
                             doneFor(DialogShowMotion::Part::Scale));
    }
    if (motion.slide != DialogShowMotion::Start::None) {
        const Vec3 from =
            motion.slide == DialogShowMotion::Start::Fixed ? motion.slideFrom : RandomPointIn(*root);
        PlayPart<TweenPosition>(*root, from, Vec3{}, duration, kSineInOut, isOpen,
                                doneFor(DialogShowMotion::Part::Slide));
    }
    if (motion.spin) {
        // PlayPart fetches this same component, so the direction is in place before the tween
        // plays. The spin gets no callback and cannot end the motion.
        root->GetOrAddComponent<TweenRotation>()->isClockwise = _isClockwise;
        PlayPart<TweenRotation>(*root, Vec3{}, kFullTurn, duration, kSineInOut, isOpen, nullptr);
    }
}

void DialogBase::OnCustomShow(bool isOpen) {
    // The animator plays only on an active object (a re-shown dialog is inactive until now).
    if (isOpen) gameObject().SetActive(true);
    SceneObject* group = skin() ? skin()->Find("DialogGroup") : nullptr;
    platform::Animator* animator = group ? group->GetComponentInChildren<platform::Animator>() : nullptr;
    if (!animator || !animator->isActiveAndEnabled()) {
        platform::Log::Error(
            "DialogBase " + gameObject().name() +
            ": the Custom style needs an active animator under \"DialogGroup\"; shown as Normal");
        return Completed(isOpen);
    }
    animator->SetTrigger(isOpen ? "show" : "hide");
    platform::Timers& timers = platform::Engine::Current().timers();
    // The animator takes the trigger in its next update; its clip is measured after that.
    timers.After(0, *this, [this, isOpen, clip = platform::Ref<platform::Animator>(animator)] {
        // Measured once and reused for later shows and hides; a negative value means not measured
        // yet. A clip of 0.5 seconds at speed 2 gives 0.25. A speed of 0 or less counts as 1,
        // which avoids dividing by zero.
        if (customClipSeconds_ < 0 && clip) {
            const float speed = clip->currentStateSpeed();
            customClipSeconds_ = clip->GetCurrentClipLength() / (speed > 0 ? speed : 1);
        }
        // If the animator went away before it was measured, the value is still -1 and becomes a
        // delay of 0, so the dialog still completes.
        platform::Engine::Current().timers().After(std::max(customClipSeconds_, 0.0f), *this,
                                                   [this, isOpen] { Completed(isOpen); });
    });
}

void DialogBase::Completed(bool isOpen) {
    // An animation overtaken by a close, a re-show or a removal ends nothing.
    const bool closing = DialogMgr::Instance().IsClosing(gameObject().name());
    if (isOpen) {
        if (closing) return;
        // ReShow leaves the object inactive, so it is switched on here before OnShowed runs.
        gameObject().SetActive(true);
        OnShowed();
        return;
    }
    // A dialog shown again during its closing animation is no longer closing, so the old end must
    // not remove it.
    if (closing) CloseImmediate();
}
