#pragma once

#include "board/kinds/BubbleComponent.h"

// The puffer fish (id 37): a shot landing next to it sends it up and sideways through the board,
// removing what it passes; seen through its idle effect only.
class BenifcAirDrumFishBubble : public BubbleComponent {
  public:
    BubbleKindClass Class() const override { return BubbleKindClass::BenifcAirDrumFishBubble; }
    void SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) override;
    bool CheckCanEliminatedRainbow(const BubbleList& /*bubbles*/) override { return false; }
    bool CheckCanEliminated(const Bubble& /*other*/) override { return false; }
    bool IsKeepSpreading() override { return false; }
    bool IsCollisionElimination() override { return true; }
    // Element 0 the path (at least one point) the fish swims.
    void OnAbility(const Params& param) override;
    // 0.7 s per grid step between b and its root, for a colour shot; 0 otherwise.
    float GetEliminateDelayTime(const Bubble& b) override;
};
