#pragma once

#include "board/grid/BubbleBoard.h"
#include "platform/scene/Ref.h"
#include "play/IStrategy.h"
#include "play/StrategyContext.h"

// The colour strategy of the letter "B". After the level's preset colours it draws by roulette over
// the uncovered ordinary bubbles of the lowest 9 rows, in proportion to each colour's count, passing
// over colours with fewer than 3 bubbles. No run limit, no invalid-shot rule.
class StrategyB : public IStrategy {
  public:
    explicit StrategyB(const StrategyContext& context) : context_(context) {}

    int GetRandomID() override;
    // Takes the level controller's board (none when it has none).
    void ReSet() override { bb = context_.Board(); }
    // Every bubble of the board; none without a board.
    std::optional<BubbleList> GetViewableAreaColliderBubbles() override;

    platform::Ref<BubbleBoard> bb;

  private:
    const StrategyContext& context_;
};
