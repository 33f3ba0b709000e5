#pragma once

#include "board/kinds/BubbleComponent.h"

// A sniper of one colour (ids 11-16, colour id % 10). Once per frame it shoots down the first flying
// bubble of its colour within reach; the shot then ends without landing, the combo untouched.
class BlockerSniperBubble : public BubbleComponent {
  public:
    BubbleKindClass Class() const override { return BubbleKindClass::BlockerSniperBubble; }
    void SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) override;
    bool CheckCanEliminatedRainbow(const BubbleList& /*bubbles*/) override { return false; }
    bool CheckCanEliminated(const Bubble& /*other*/) override { return false; }
    void FunctionExecution() override;
    bool InfluenceVictory() override { return false; }
    bool IsAirDrumFishDestroyed() override { return false; }

    // Twice the diameter plus the tuned range.
    static float Reach();
    void Absorb(Bubble* target);
};
