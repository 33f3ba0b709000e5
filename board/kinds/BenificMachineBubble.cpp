/*
 * Captures one bubble in timed steps. Absorb takes the target out of flight, draws a beam to it
 * and turns the eye; IDisp1 then starts the pull, and IDisp2, set from inside that step, ends the
 * shot and restores the eye. Both timers use this object directly, so Stop has to cancel them
 * before it goes away.
 */
#include "board/kinds/BenificMachineBubble.h"

#include <algorithm>
#include <cmath>

#include "board/IBubbleBoard.h"
#include "board/IGamePlayCtr.h"
#include "board/bubble/Bubble.h"
#include "board/kinds/KindSupport.h"
#include "board/kinds/MachineAnimationComponent.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/SoundCtrl.h"
#include "platform/loop/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

namespace {
// These times fit together: the pull ends 0.1 + 0.05 + 0.55 = 0.7 s after the capture, and the
// release comes at 0.1 + 0.6 = 0.7 s. Change one and the others need adjusting.
constexpr double kPullSeconds = 0.1;
constexpr double kReleaseSeconds = 0.6;
constexpr float kPullDuration = 0.55f;
constexpr float kPullDelay = 0.05f;
constexpr float kCapturedScale = 0.3f;
constexpr float kBeamScale = 0.4f;
constexpr float kBeamLengthRate = 0.23f;
constexpr float kEyeShift = 0.05f;
}  // namespace

void BenificMachineBubble::SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) {
    if (!_bubble) return;
    _bubble->ID = id;
    if (isInit) {
        _bubble->killNum = 0;
        bubbleBoard = kinds::PlayedBoard();
        BubbleAnimationComponent& animation =
            kinds::GiveCompanions(*_bubble, false, kinds::Make<MachineAnimationComponent>);
        animation.PlayIdleAnimation();
        // Null when the animation is of another type, which is why each use of machinAnimation
        // tests it first.
        machinAnimation = dynamic_cast<MachineAnimationComponent*>(&animation);
    }
    BubbleComponent::SetBubbleColor(id, animateTouch, orderLayer, isInit);
}

void BenificMachineBubble::FunctionExecution() {
    if (machinAnimation) machinAnimation->ChangeEye();
}

void BenificMachineBubble::OnChangeColor(int id) {
    captureColorId = std::clamp(id, 1, 6);
}

bool BenificMachineBubble::IsActivityBubble() {
    return bubbleBoard && _bubble && bubbleBoard->GetActiveMachineBubble() == _bubble;
}

void BenificMachineBubble::Stop() {
    // The order does not matter here, but both must go: once the first has fired, only the second
    // is pending.
    IDisp1.Dispose();
    IDisp2.Dispose();
}

void BenificMachineBubble::Absorb(Bubble* target) {
    if (!_bubble || !target) return;
    target->isMoving = false;
    target->DisconnectBubble(false);
    // Stays set until the release step clears it, so it covers the whole capture.
    if (machinAnimation) machinAnimation->IsPauseChange = true;
    // Off the shared list, the target is no longer found by the per-frame scans of black holes and
    // snipers.
    if (auto* flying = kinds::FlyingBubbles()) std::erase(*flying, target);

    const platform::Vec3 from = _bubble->transform().position();
    const platform::Vec3 to = target->transform().position();
    platform::SceneObject* beam = kinds::TakeWorldEffect(EffectDef::EFF_JiXieQiu_GuangBo, from, kBeamScale);
    if (beam) {
        kinds::TurnToward(*beam, from, to);
        const float length = std::hypot(to.x - from.x, to.y - from.y);
        // Only x follows the distance: a target 2 units away gives 0.23 * 2 = 0.46, while y and z
        // stay at 0.4. The shader gets the same rate as x.
        beam->transform().SetLocalScale({kBeamLengthRate * length, kBeamScale, kBeamScale});
        if (machinAnimation) {
            machinAnimation->InitShaderBg(*beam);
            machinAnimation->SetShaderRate(kBeamLengthRate * length);
        }
    }
    SoundCtrl* sound = AudioManager::Instance().PlaySounds("jixieqiu1", false, 1);
    if (machinAnimation && machinAnimation->objEye) {
        platform::Transform& eye = machinAnimation->objEye->transform();
        // Saved before the eye moves, since the release step puts it back exactly here.
        eyeRest_ = eye.position();
        const platform::Vec3 toward = platform::Vec3{to.x - from.x, to.y - from.y, 0}.Normalized();
        eye.SetPosition(eyeRest_ + toward * kEyeShift);
    }
    if (machinAnimation) machinAnimation->SetRedEye(false);

    auto& timers = platform::Engine::Current().timers();
    IDisp1.Dispose();
    IDisp1 = timers.After(
        kPullSeconds, *_bubble,
        [this, from, aim = platform::Ref<Bubble>(target), beam = platform::Ref<platform::SceneObject>(beam),
         sound = platform::Ref<SoundCtrl>(sound)] {
            // The target may have gone during the first wait. The release below is outside this
            // test, so the shot still ends in that case.
            if (aim) {
                aim->RemoveTrailObj();
                platform::Transform& moved = aim->transform();
                platform::Tween::Move(moved, from, kPullDuration).SetDelay(kPullDelay);
                platform::Tween::Scale(moved, kCapturedScale, kPullDuration)
                    .SetEase(platform::Ease::OutQuart)
                    .SetDelay(kPullDelay)
                    .OnComplete([aim, beam, sound] {
                        // Runs at the end of the scale tween, which lasts as long as the move, so
                        // the bubble is killed once it has reached the machine.
                        if (aim) aim->ImmediteKill();
                        kinds::FreeEffect(beam.Get());
                        if (sound) sound->Stop();
                    });
            }
            IDisp2.Dispose();
            IDisp2 = platform::Engine::Current().timers().After(kReleaseSeconds, *_bubble, [this] {
                // Called before the animation test, so the shot ends even for a machine without
                // its animation.
                kinds::ShootInterrupted();
                if (!machinAnimation) return;
                machinAnimation->SetNormalEye();
                if (machinAnimation->objEye) machinAnimation->objEye->transform().SetPosition(eyeRest_);
                machinAnimation->IsPauseChange = false;
            });
        });
}
