#pragma once

#include "board/kinds/BubbleComponent.h"
#include "platform/routine/Routine.h"

// The colour changer (id 38): it cycles through the level's colours and matches whichever it shows.
class BenificChangeColorBubble : public BubbleComponent {
  public:
    ~BenificChangeColorBubble() override { cycle_.Stop(); }

    BubbleKindClass Class() const override { return BubbleKindClass::BenificChangeColorBubble; }
    void SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) override;
    bool CheckCanEliminatedRainbow(const BubbleList& bubbles) override;
    bool CheckCanEliminated(const Bubble& other) override;
    void Destory() override { cycle_.Stop(); }

    // Shows colour id (clamped to 1-6) at once.
    void OnChangerColor(int id);
    // Seconds between two colours.
    static double Interval();

  private:
    // Kept with the kind until the changer's animation object lands; started with the bubble, so
    // changers built together show the same colour.
    platform::Routine Cycle();
    platform::RoutineHandle cycle_;
};
