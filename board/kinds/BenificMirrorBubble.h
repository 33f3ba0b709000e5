#pragma once

#include "board/kinds/BubbleComponent.h"

// The mirror (id 40): a shot landing next to it turns the shooter's next bubbles universal. It never
// blocks victory.
class BenificMirrorBubble : public BubbleComponent {
  public:
    BubbleKindClass Class() const override { return BubbleKindClass::BenificMirrorBubble; }
    void SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) override;
    bool CheckCanEliminatedRainbow(const BubbleList& /*bubbles*/) override { return false; }
    bool CheckCanEliminated(const Bubble& /*other*/) override { return false; }
    bool InfluenceVictory() override { return false; }
    bool IsCollisionElimination() override { return true; }
    // Element 0 the shooter's bubbles, handed on to the animation.
    void OnAbility(const Params& param) override;
};
