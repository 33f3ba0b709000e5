#pragma once

#include "board/kinds/BubbleComponent.h"

// A bubble carrying a paper plane (c12), of no layers. When it pops, its plane possesses the main
// target the board chose and its copies strike the extra ones.
class CoverPlaneBubble : public BubbleComponent {
  public:
    BubbleKindClass Class() const override { return BubbleKindClass::CoverPlaneBubble; }
    void SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) override;
    // Element 0 the board's list of two values: the main target and the extra targets.
    void OnAbility(const Params& param) override;
    // The pop-delay offset of the bubbles this plane strikes.
    float GetEliminateDelayTime(const Bubble& /*b*/) override { return 3; }
};
