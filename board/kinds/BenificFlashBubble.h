#pragma once

#include "board/kinds/BubbleComponent.h"

// The lightning ball (id 39): a shot landing next to it electrifies the bubbles the board chooses.
class BenificFlashBubble : public BubbleComponent {
  public:
    BubbleKindClass Class() const override { return BubbleKindClass::BenificFlashBubble; }
    void SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) override;
    // Element 0 true plays the strike.
    void OnAbility(const Params& param) override;
};
