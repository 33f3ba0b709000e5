#pragma once

#include "board/kinds/BubbleComponent.h"

// A metal block (id 17): only props, blasts and the puffer fish remove it; it never blocks victory.
class BlockerMetalBubble : public BubbleComponent {
  public:
    BubbleKindClass Class() const override { return BubbleKindClass::BlockerMetalBubble; }
    void SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) override;
    bool CheckCanEliminatedRainbow(const BubbleList& /*bubbles*/) override { return false; }
    bool CheckCanEliminated(const Bubble& /*other*/) override { return false; }
    bool InfluenceVictory() override { return false; }
};
