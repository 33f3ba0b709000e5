#pragma once

#include "board/kinds/BubbleComponent.h"

// The colour changer (id 38): its animation cycles it through the level's colours, and it matches
// whichever it shows.
class BenificChangeColorBubble : public BubbleComponent {
  public:
    BubbleKindClass Class() const override { return BubbleKindClass::BenificChangeColorBubble; }
    void SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) override;
    bool CheckCanEliminatedRainbow(const BubbleList& bubbles) override;
    bool CheckCanEliminated(const Bubble& other) override;

    // Shows colour id (clamped to 1-6) at once.
    void OnChangerColor(int id);
    // Seconds between two colours.
    static double Interval();
};
