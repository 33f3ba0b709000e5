#pragma once

#include <vector>

#include "board/kinds/BubbleComponent.h"
#include "platform/routine/Timers.h"
#include "platform/scene/Ref.h"

// The dye's argument, filled by the board: the dye colour (dye id % 30) and the bubbles to recolour.
struct BenificDeyCaculateData {
    int ColorID = 0;
    std::vector<platform::Ref<Bubble>> deyBubbleLst;
    platform::Ref<Bubble> trigger;
};

// The dye (ids 31-36, colour id % 30). When it pops it recolours the bubbles the board chose around
// it to its colour; a covered bubble keeps its cover and layers.
class BenificDeyBubble : public BubbleComponent {
  public:
    BubbleKindClass Class() const override { return BubbleKindClass::BenificDeyBubble; }
    void SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) override;
    bool CheckCanEliminatedRainbow(const BubbleList& /*bubbles*/) override { return false; }
    bool IsKeepSpreading() override { return false; }
    // Element 0 a BenificDeyCaculateData; anything else recolours nothing.
    void OnAbility(const Params& param) override;
    void Destory() override { _dis.Dispose(); }

    int deyColorId = -1;  // dye colour - 1
    platform::TimerHandle _dis;
};
