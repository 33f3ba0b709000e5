#pragma once

#include "board/kinds/BubbleComponent.h"

// No bubble (id -1): the empty placeholders of the prop previews and the aiming ghost. No colour,
// no buffer list and no animation object.
class NullBubble : public BubbleComponent {
  public:
    BubbleKindClass Class() const override { return BubbleKindClass::NullBubble; }
    void SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) override;
};
