/*
 * Answers the strategies' requests from the supplied functions, falling back at call time to the
 * current controller's board and the current engine's random source.
 */
#include "play/StrategyContext.h"

#include "board/IGamePlayCtr.h"
#include "board/grid/BubbleBoard.h"
#include "platform/loop/Engine.h"

BubbleBoard* StrategyContext::Board() const {
    if (CurrentBoard) return CurrentBoard();
    const IGamePlayCtr* controller = IGamePlayCtr::Current();
    return controller ? controller->_bubbleBoard.Grid() : nullptr;
}

platform::Random& StrategyContext::Draws() const {
    return Random ? Random() : platform::Engine::Current().random();
}
