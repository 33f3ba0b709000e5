#pragma once

#include "board/kinds/BubbleComponent.h"

// A bubble with a spider on it (c14), of no layers. Cut off from the top, the level controller may
// move it to a new cell instead of letting it fall; the drop ability animates that move.
class CoverSpiderBubble : public BubbleComponent {
  public:
    BubbleKindClass Class() const override { return BubbleKindClass::CoverSpiderBubble; }
    void SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) override;
    // The list of Bubble::SpiderDrop: the bubble it hangs under, the new cell, the hanging point and
    // the callback for the end of the move.
    void OnDropAbility(const Params& param) override;
};
