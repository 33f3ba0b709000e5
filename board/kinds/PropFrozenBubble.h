#pragma once

#include "board/kinds/BubbleComponent.h"

// The frozen prop (1008, daily challenge): when it pops it freezes the lowest 11 rows for the board's
// ice time. Fired while the ice time already runs, it does nothing.
class PropFrozenBubble : public BubbleComponent {
  public:
    static constexpr int kFrozenRows = 11;

    BubbleKindClass Class() const override { return BubbleKindClass::PropFrozenBubble; }
    void SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) override;
    // The one element: whether the ice time ran when the prop landed.
    void OnAbility(const Params& param) override;
};
