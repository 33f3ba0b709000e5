#pragma once

#include "board/kinds/BubbleComponent.h"

// A black hole (id 19). Once per frame it swallows the first flying bubble that comes close, props
// excepted; the shot then ends without landing and the combo is reset.
class BlockerBlackHoleBubble : public BubbleComponent {
  public:
    BubbleKindClass Class() const override { return BubbleKindClass::BlockerBlackHoleBubble; }
    void SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) override;
    bool CheckCanEliminatedRainbow(const BubbleList& /*bubbles*/) override { return false; }
    bool CheckCanEliminated(const Bubble& /*other*/) override { return false; }
    void FunctionExecution() override;
    bool InfluenceVictory() override { return false; }
    bool IsAirDrumFishDestroyed() override { return false; }

    // The contact distance plus the tuned range.
    static float Reach();
    // Also called by the board for a shot landing next to the black hole.
    void Absorb(Bubble* target);
};
