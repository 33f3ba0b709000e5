#pragma once

#include "board/kinds/BubbleComponent.h"

// A bubble under water (c10), which spreads after a shot that pops nothing. When its one layer goes
// the bubble is plain again, so it can be covered anew and never spreads.
class CoverWaterBubble : public BubbleComponent {
  public:
    BubbleKindClass Class() const override { return BubbleKindClass::CoverWaterBubble; }
    void SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) override;
    void KillCovers(float time) override;
};
