#pragma once

#include "board/kinds/BubbleComponent.h"

// A plain colour bubble (ids 1-10 but 7). An id without a colour sprite shows colour 1 and has ID 1,
// but keeps the id received in its colour set, so it matches only when that id is a colour itself.
class SimpleBubble : public BubbleComponent {
  public:
    BubbleKindClass Class() const override { return BubbleKindClass::SimpleBubble; }
    void SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) override;
};
