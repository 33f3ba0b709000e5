#pragma once

#include "board/kinds/BubbleComponent.h"
#include "platform/core/Vec.h"
#include "platform/routine/Timers.h"
#include "platform/scene/Ref.h"

class IBubbleBoard;

class MachineAnimationComponent;

// The machine (id 41): its animation cycles it through the level's colours every 4 s, and the level
// controller has the active machine capture the flying bubbles of the colour it shows. It never
// blocks victory.
class BenificMachineBubble : public BubbleComponent {
  public:
    ~BenificMachineBubble() override { Stop(); }

    BubbleKindClass Class() const override { return BubbleKindClass::BenificMachineBubble; }
    void SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) override;
    bool CheckCanEliminatedRainbow(const BubbleList& /*bubbles*/) override { return false; }
    bool CheckCanEliminated(const Bubble& /*other*/) override { return false; }
    // The eye follows the aim.
    void FunctionExecution() override;
    bool InfluenceVictory() override { return false; }
    void Destory() override { Stop(); }

    int captureColorId = -1;
    platform::Ref<IBubbleBoard> bubbleBoard;
    MachineAnimationComponent* machinAnimation = nullptr;  // the bubble's, while it has this kind
    platform::TimerHandle IDisp1;
    platform::TimerHandle IDisp2;

    void OnChangeColor(int id);
    bool IsActivityBubble();
    void Absorb(Bubble* target);

  private:
    void Stop();
    platform::Vec3 eyeRest_{};  // where the eye was before a capture turned it
};
