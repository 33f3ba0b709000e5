#pragma once

#include "board/kinds/BubbleComponent.h"

// The bomb prop (1001): only its look; the board applies what it removes when it lands.
class PropBombBubble : public BubbleComponent {
  public:
    BubbleKindClass Class() const override { return BubbleKindClass::PropBombBubble; }
    void SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) override;
};
