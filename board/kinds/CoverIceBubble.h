#pragma once

#include "board/kinds/BubbleComponent.h"

// A frozen bubble (c11) of two layers, which spreads after a shot that pops nothing. Props, the
// rainbow and the puffer fish never remove it; the board's group search leaves it out, so only the
// elimination actions that reach it take its layers.
class CoverIceBubble : public BubbleComponent {
  public:
    BubbleKindClass Class() const override { return BubbleKindClass::CoverIceBubble; }
    void SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) override;
    bool CheckCanEliminatedRainbow(const BubbleList& /*bubbles*/) override { return false; }
    bool CheckCanEliminatedProp() override { return false; }
    bool CheckCanEliminated(const Bubble& /*other*/) override { return true; }
    bool IsAirDrumFishDestroyed() override { return false; }
};
