#pragma once

#include "board/kinds/BubbleComponent.h"
#include "platform/routine/Routine.h"
#include "platform/routine/Timers.h"
#include "platform/scene/Ref.h"

class IBubbleBoard;

// The machine (id 41): it cycles through the level's colours every 4 s, and the level controller has
// the active machine capture the flying bubbles of the colour it shows. It never blocks victory.
class BenificMachineBubble : public BubbleComponent {
  public:
    ~BenificMachineBubble() override { Stop(); }

    BubbleKindClass Class() const override { return BubbleKindClass::BenificMachineBubble; }
    void SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) override;
    bool CheckCanEliminatedRainbow(const BubbleList& /*bubbles*/) override { return false; }
    bool CheckCanEliminated(const Bubble& /*other*/) override { return false; }
    bool InfluenceVictory() override { return false; }
    void Destory() override { Stop(); }

    int captureColorId = -1;
    platform::Ref<IBubbleBoard> bubbleBoard;
    // A capture is in progress: a colour change falling due waits 1 s. Kept with the kind until the
    // machine's animation object lands.
    bool IsPauseChange = false;
    platform::TimerHandle IDisp1;
    platform::TimerHandle IDisp2;

    void OnChangeColor(int id);
    bool IsActivityBubble();
    void Absorb(Bubble* target);

  private:
    platform::Routine Cycle();
    void Stop();
    platform::RoutineHandle cycle_;
};
