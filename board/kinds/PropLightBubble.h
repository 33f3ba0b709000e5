#pragma once

#include "board/kinds/BubbleComponent.h"

// The light prop (1002): only its look; the board applies what it removes when it lands.
class PropLightBubble : public BubbleComponent {
  public:
    BubbleKindClass Class() const override { return BubbleKindClass::PropLightBubble; }
    void SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) override;
};
