#pragma once

#include "board/kinds/BubbleComponent.h"

// The universal bubble (id 7): matches every colour and pops its group even when it is small.
class UniversalBubble : public BubbleComponent {
  public:
    BubbleKindClass Class() const override { return BubbleKindClass::UniversalBubble; }
    void SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) override;
    bool IsCollisionElimination() override { return true; }
    int GetDestroyColor() override { return 7; }
};
