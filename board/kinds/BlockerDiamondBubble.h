#pragma once

#include "board/kinds/BubbleComponent.h"

// A diamond (id 18): nothing removes it but a fall when it is cut off; it never blocks victory.
class BlockerDiamondBubble : public BubbleComponent {
  public:
    BubbleKindClass Class() const override { return BubbleKindClass::BlockerDiamondBubble; }
    void SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) override;
    bool CheckCanEliminatedRainbow(const BubbleList& /*bubbles*/) override { return false; }
    bool CheckCanEliminatedProp() override { return false; }
    bool CheckCanEliminated(const Bubble& /*other*/) override { return false; }
    bool InfluenceVictory() override { return false; }
    bool IsAirDrumFishDestroyed() override { return false; }
};
