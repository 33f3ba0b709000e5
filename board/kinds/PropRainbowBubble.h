#pragma once

#include "board/kinds/BubbleComponent.h"

// The rainbow prop (1003): only its look; the board applies what it removes when it lands.
class PropRainbowBubble : public BubbleComponent {
  public:
    BubbleKindClass Class() const override { return BubbleKindClass::PropRainbowBubble; }
    void SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) override;
};
