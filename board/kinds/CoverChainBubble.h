#pragma once

#include "board/kinds/BubbleComponent.h"

// A bubble under one (c07) or two (c08) chains; each elimination that reaches it takes one chain off.
class CoverChainBubble : public BubbleComponent {
  public:
    BubbleKindClass Class() const override { return BubbleKindClass::CoverChainBubble; }
    void SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) override;
    void KillCovers(float time) override;
};
