/*
 * Runs a machine bubble's body, its colour cycle and its eye. PlayIdleAnimation takes the body,
 * looks up its parts, starts Cycle and registers for shoot status changes. Cycle passes each
 * colour to the machine component and the head sprite, while the status listener and ChangeEye
 * compare the loaded bubble with the capture colour to pick the white or the red eye. IsNormalEye
 * is shared by both paths and lets the eye setters act on a change alone. Destory ends the cycle,
 * the listener and the sound.
 */
#include "board/kinds/MachineAnimationComponent.h"

#include <algorithm>

#include "board/BubbleSetting.h"
#include "board/GlobalData.h"
#include "board/IGamePlayCtr.h"
#include "board/bubble/Bubble.h"
#include "board/kinds/BenificMachineBubble.h"
#include "board/kinds/KindSupport.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/SoundCtrl.h"
#include "framework/core/ComponentEx.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

namespace {
constexpr double kStepSeconds = 4;
constexpr double kPausedSeconds = 1;
constexpr float kEyeSoundVolume = 0.5f;

}  // namespace

MachineAnimationComponent::~MachineAnimationComponent() {
    // The listener captures this, so it must not outlive the object.
    StopListening();
}

void MachineAnimationComponent::PlayIdleAnimation() {
    if (!bubble || GlobalData::useColorList.empty()) return;
    // Null when the component is of another kind; Cycle and LoadedIsCapturable test for that.
    bubbleComponent = dynamic_cast<BenificMachineBubble*>(bubble->component.get());
    Return(bodyEff);
    bodyEff = Take(EffectDef::EFF_JiXieQiu, &bubble->gameObject(), EffectScale());
    if (!bodyEff) return;
    mAnimator = bodyEff->GetComponentInChildren<platform::Animator>(true);
    platform::SceneObject* head = bodyEff->Find("Head");
    sprite_Bg = head ? head->GetComponent<platform::SpriteRenderer>() : nullptr;
    objEye = bodyEff->Find("Face/Eye");
    objEye_White = objEye ? objEye->Find("Eye_White") : nullptr;
    objEye_Red = objEye ? objEye->Find("Eye_Red") : nullptr;
    // The old cycle is stopped first, or two would step the colours side by side after a second
    // call.
    cycleTask.Stop();
    cycleTask = RunOnBubble(Cycle());
    // Drops the earlier registration, so that one listener at most is held and listener_ matches
    // it.
    StopListening();
    if (IGamePlayCtr* play = IGamePlayCtr::Current()) {
        listenedTo_ = play;
        listener_ =
            play->AddChangeShootStatusEvent(*bubble, [this](ShootStatus s) { OnChangeShootStatus(s); });
    }
    // Taken once and kept hidden; a repeated idle call reuses it, unlike the body.
    if (!redEyeEff) {
        redEyeEff = Take(EffectDef::EFF_JiXieQiu_HongYan, &bubble->gameObject(), EffectScale());
        if (redEyeEff) {
            mRedEyeAnimator = redEyeEff->GetComponentInChildren<platform::Animator>(true);
            redEyeEff->SetActive(false);
        }
    }
}

platform::Routine MachineAnimationComponent::Cycle() {
    std::size_t count = 0;
    for (;;) {
        // Tested once per step: a step due at 4 s during a capture comes at 5 s.
        if (IsPauseChange) co_await platform::Seconds{kPausedSeconds};
        const auto& list = GlobalData::useColorList;
        if (list.empty()) co_return;
        // Wrapped at each step because the list is read afresh and may have become shorter. With
        // colours {3, 5} the machine shows 3, 5, 3, and so on, 4 s apart.
        count %= list.size();
        // Kept within 1-6, so id - 1 below asks for sprite index 0-5.
        id = std::clamp(list[count], 1, 6);
        if (bubbleComponent) bubbleComponent->OnChangeColor(id);
        // Run after OnChangeColor, so that an eye already watching an aimed bubble is judged by
        // the new colour.
        ChangeEye();
        if (sprite_Bg) sprite_Bg->SetSprite(kinds::SpriteAt(BubbleSetting::Ins().MachineSprites, id - 1));
        ++count;
        co_await platform::Seconds{kStepSeconds};
    }
}

bool MachineAnimationComponent::LoadedIsCapturable() const {
    IGamePlayCtr* play = IGamePlayCtr::Current();
    const Bubble* loaded = play ? play->_loadedBubble.Get() : nullptr;
    const int colour =
        loaded && loaded->IsNormalBubble() && loaded->component ? loaded->component->GetDestroyColor() : -1;
    return bubbleComponent && colour == bubbleComponent->captureColorId &&
           bubbleComponent->IsActivityBubble();
}

void MachineAnimationComponent::OnChangeShootStatus(ShootStatus status) {
    if (status == ShootStatus::Aiming) {
        isFocusBubble = true;
        // Returns before SetNormalEye, which would turn the eye white again at once.
        if (LoadedIsCapturable()) {
            SetRedEye(true);
            return;
        }
    } else {
        isFocusBubble = false;
    }
    SetNormalEye();
}

void MachineAnimationComponent::SetRedEye(bool sound) {
    // ChangeEye calls this again and again while the player aims; the guard keeps the sound from
    // being started anew each time.
    if (!IsNormalEye) return;
    IsNormalEye = false;
    ComponentEx::SetActive(objEye_White, false);
    ComponentEx::SetActive(objEye_Red, true);
    if (mAnimator) mAnimator->SetInteger(mAnimationNameStatic, 1);
    if (sound) jixieqiu2Sound = AudioManager::Instance().PlaySounds("jixieqiu2", true, kEyeSoundVolume);
}

void MachineAnimationComponent::SetNormalEye() {
    if (IsNormalEye) return;
    IsNormalEye = true;
    ComponentEx::SetActive(objEye_White, true);
    ComponentEx::SetActive(objEye_Red, false);
    if (mAnimator) mAnimator->SetInteger(mAnimationNameStatic, -1);
    // Stops the sound that SetRedEye started; the reference is empty when it was never played.
    if (jixieqiu2Sound) jixieqiu2Sound->Stop();
}

void MachineAnimationComponent::ChangeEye() {
    // While aiming, the eye follows the match, and redEyeEff shows for a match alone. When not
    // aiming, the eye is left as OnChangeShootStatus set it and just redEyeEff is hidden.
    if (isFocusBubble) {
        if (LoadedIsCapturable()) {
            SetRedEye(true);
            ComponentEx::SetActive(redEyeEff, true);
            if (mRedEyeAnimator) mRedEyeAnimator->SetBool("End", false);
            return;
        }
        SetNormalEye();
    }
    ComponentEx::SetActive(redEyeEff, false);
}

void MachineAnimationComponent::InitShaderBg(platform::SceneObject& beam) {
    if (!effectGuangbo) effectGuangbo = &beam;
    const auto wave = [&beam](std::string_view path) -> platform::SpriteRenderer* {
        platform::SceneObject* strip = beam.Find(path);
        return strip ? strip->GetComponent<platform::SpriteRenderer>() : nullptr;
    };
    // Each strip is looked up on its own, so one missing from an earlier beam can still be found
    // on a later one.
    if (!materialBg1) materialBg1 = wave("Axis/GuangBo/Bo_01");
    if (!materialBg2) materialBg2 = wave("Axis/GuangBo/Bo_02");
}

void MachineAnimationComponent::SetShaderRate(float rate) {
    // Does nothing until InitShaderBg has found the beam and both strips.
    if (!effectGuangbo || !materialBg1 || !materialBg2) return;
    materialBg1->material().SetTextureScale("_MainTex", {rate, 1});
    materialBg2->material().SetTextureScale("_MainTex", {rate, 1});
}

void MachineAnimationComponent::BeforeDestory() {
    BubbleAnimationComponent::BeforeDestory();
    Return(bodyEff);
    Return(redEyeEff);
}

void MachineAnimationComponent::Destory() {
    BubbleAnimationComponent::Destory();
    // Cleared so that a capture cut short does not delay the next cycle.
    IsPauseChange = false;
    cycleTask.Stop();
    cycleTask = {};
    StopListening();
    Return(redEyeEff);
    if (jixieqiu2Sound) jixieqiu2Sound->Stop();
}

void MachineAnimationComponent::StopListening() {
    // The stored pointer is compared before it is used: a controller that is no longer current is
    // not called, just forgotten.
    if (listenedTo_ && listenedTo_ == IGamePlayCtr::Current())
        listenedTo_->RemoveChangeShootStatus(listener_);
    listenedTo_ = nullptr;
}
