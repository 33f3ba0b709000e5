#pragma once

#include "board/kinds/BubbleComponent.h"

// The clock prop (1009, daily challenge): when it pops, the board's clock skill runs once.
class PropClockBubble : public BubbleComponent {
  public:
    BubbleKindClass Class() const override { return BubbleKindClass::PropClockBubble; }
    void SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) override;
    void OnAbility(const Params& /*param*/) override;
};
