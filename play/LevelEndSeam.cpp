/*
 * Counts the bubbles in the level controller's board list, giving 0 when board or list is absent;
 * HideWarning has no effect.
 */
#include "play/LevelEndSeam.h"

#include "board/IBubbleBoard.h"
#include "play/GamePlayCtr.h"

namespace LevelEndSeam {

void HideWarning(GamePlayCtr& /*ctr*/) {}

int GetBubbleBoardCount(GamePlayCtr& ctr) {
    IBubbleBoard* board = ctr._bubbleBoard.Get();
    if (!board || !board->getBubbleList()) return 0;
    return static_cast<int>(board->getBubbleList()->size());
}

}  // namespace LevelEndSeam
