#pragma once

#include "board/kinds/BubbleComponent.h"

// A gold bubble of 1 coin (id 20) or 5 coins (id 21). A shot landing next to it always pops it; the
// search stops at it.
class BlockerGoldBubble : public BubbleComponent {
  public:
    BubbleKindClass Class() const override { return BubbleKindClass::BlockerGoldBubble; }
    void SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) override;
    bool CheckCanEliminatedRainbow(const BubbleList& /*bubbles*/) override { return false; }
    bool CheckCanEliminated(const Bubble& /*other*/) override { return true; }
    bool IsKeepSpreading() override { return false; }
    bool IsCollisionElimination() override { return true; }
    bool IsAirDrumFishDestroyed() override { return false; }

    int Coins() const;
    EffectDef PopEffect() const;
    // What the kill routine does when the bubble pops in a running gold level: the coins go to the
    // gold level as "MSG_UPDATE_GOLD_LEVEL".
    void ReportCoins() const;
};
