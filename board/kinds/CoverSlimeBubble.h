#pragma once

#include "board/kinds/BubbleComponent.h"

// A bubble under slime (c09). While the slime is on, a search that comes to it straight from the
// shot bubble passes it by; a group that reaches it through another member takes the slime off.
class CoverSlimeBubble : public BubbleComponent {
  public:
    BubbleKindClass Class() const override { return BubbleKindClass::CoverSlimeBubble; }
    void SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) override;
    bool CheckCanEliminated(const Bubble& other) override;
    void KillCovers(float time) override;
};
