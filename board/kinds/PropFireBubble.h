#pragma once

#include "board/kinds/BubbleComponent.h"

// The fire ball prop (1004): only its look; the board applies what it removes when it lands.
class PropFireBubble : public BubbleComponent {
  public:
    BubbleKindClass Class() const override { return BubbleKindClass::PropFireBubble; }
    void SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) override;
};
