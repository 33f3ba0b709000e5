#pragma once

#include "board/kinds/BubbleComponent.h"

// A bubble of two colours (c00-c06: the cover code is the second colour). It joins a group of either
// colour; its second cover of one or two chains comes off layer by layer on the second cover object.
class CoverTwoColorBubble : public BubbleComponent {
  public:
    BubbleKindClass Class() const override { return BubbleKindClass::CoverTwoColorBubble; }
    void SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) override;
    bool CheckCanEliminatedRainbow(const BubbleList& bubbles) override;
    bool CheckCanEliminated(const Bubble& other) override;
    void KillCovers(float time) override;
};
