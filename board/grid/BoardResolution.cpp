// Placeholder bodies of a shot's resolution on the board; replaced by their real ones.
#include "board/grid/BubbleBoard.h"

#include "board/eliminate/EliminateAction.h"

void BubbleBoard::UpdateFlyingBubble() {}

void BubbleBoard::AddFlyingBubble(Bubble* /*b*/) {}

void BubbleBoard::UpdateProcessList() {}

void BubbleBoard::DropClear() {}

void BubbleBoard::CalculateBubbleEliminate(IEliminateAction* action) {
    if (action) action->UpdateProcess(nullptr);
}

void BubbleBoard::GetBoomHigh(Bubble* /*bubble*/, const std::vector<GridCell>& /*cells*/, int /*times*/,
                              int /*tempid*/, bool /*isShowHigh*/, BubbleList* /*bubbles*/) {}

void BubbleBoard::GetRangeBubbles(Bubble* /*bubble*/, const std::vector<GridCell>& /*cells*/, int /*depth*/,
                                  BubbleList& /*result*/, const BubbleList* /*exclusions*/) {}
