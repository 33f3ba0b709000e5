#pragma once

#include "board/kinds/BubbleComponent.h"

// A bomb (id 22). It pops with a shot that lands right next to it, whatever the size of the shot's
// group, and the board then adds its neighbours that props may remove. The search stops at it.
class BlockerBombBubble : public BubbleComponent {
  public:
    BubbleKindClass Class() const override { return BubbleKindClass::BlockerBombBubble; }
    void SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) override;
    bool CheckCanEliminatedRainbow(const BubbleList& /*bubbles*/) override { return true; }
    // Only straight from the shot bubble: other is the root of its own search.
    bool CheckCanEliminated(const Bubble& other) override;
    bool IsKeepSpreading() override { return false; }
    bool IsCollisionElimination() override { return true; }
    bool IsAirDrumFishDestroyed() override { return false; }
};
