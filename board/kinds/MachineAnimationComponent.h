#pragma once

#include <string_view>

#include "board/PlayStatus.h"
#include "board/kinds/BubbleAnimationComponent.h"
#include "platform/routine/Routine.h"

class BenificMachineBubble;
class IGamePlayCtr;
class SoundCtrl;

namespace platform {
class Animator;
class SpriteRenderer;
}  // namespace platform

// The machine's: its colour cycle (the head shows the colour it captures) and its eye, red while
// the player aims a bubble it would capture.
class MachineAnimationComponent : public BubbleAnimationComponent {
  public:
    static constexpr std::string_view mAnimationNameStatic = "StaticInt";

    ~MachineAnimationComponent() override;

    platform::RoutineHandle cycleTask;
    BenificMachineBubble* bubbleComponent = nullptr;
    platform::Ref<platform::SpriteRenderer> sprite_Bg;
    platform::Ref<platform::SceneObject> objEye;
    platform::Ref<platform::SceneObject> objEye_White;
    platform::Ref<platform::SceneObject> objEye_Red;
    int id = 0;                  // the colour shown, 1-6
    bool IsPauseChange = false;  // a capture is in progress: a colour step falling due waits 1 s
    bool isFocusBubble = false;  // the player is aiming
    platform::Ref<platform::Animator> mAnimator;
    platform::Ref<platform::Animator> mRedEyeAnimator;
    bool IsNormalEye = false;
    platform::Ref<SoundCtrl> jixieqiu2Sound;
    platform::Ref<platform::SceneObject> redEyeEff;
    platform::Ref<platform::SceneObject> effectGuangbo;   // the capture beam whose waves were looked up
    platform::Ref<platform::SpriteRenderer> materialBg1;  // the beam's two wave strips
    platform::Ref<platform::SpriteRenderer> materialBg2;

    // The machine's body, its colour cycle and its eye; nothing while the level has no colours.
    void PlayIdleAnimation() override;
    void BeforeDestory() override;
    void Destory() override;

    void OnChangeShootStatus(ShootStatus status);
    void SetRedEye(bool sound);
    void SetNormalEye();
    // Once per frame and at each colour step.
    void ChangeEye();
    // Keeps the first beam and its wave strips "Axis/GuangBo/Bo_01" and "Bo_02"; later beams change
    // nothing, as the pool hands the same beam back.
    void InitShaderBg(platform::SceneObject& beam);
    // Each wave strip repeats its texture `rate` times along x, so a longer beam keeps its wave length.
    void SetShaderRate(float rate);

  private:
    platform::Routine Cycle();
    // The loaded bubble is a plain one of the colour the active machine captures.
    bool LoadedIsCapturable() const;
    void StopListening();

    IGamePlayCtr* listenedTo_ = nullptr;
    int listener_ = 0;
};
