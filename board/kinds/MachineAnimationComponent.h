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

    // The machine's body, its colour cycle and its eye; nothing while the level has no colours.
    void PlayIdleAnimation() override;
    void BeforeDestory() override;
    void Destory() override;

    void OnChangeShootStatus(ShootStatus status);
    void SetRedEye(bool sound);
    void SetNormalEye();
    // Once per frame and at each colour step.
    void ChangeEye();

  private:
    platform::Routine Cycle();
    // The loaded bubble is a plain one of the colour the active machine captures.
    bool LoadedIsCapturable() const;
    void StopListening();

    IGamePlayCtr* listenedTo_ = nullptr;
    int listener_ = 0;
};
