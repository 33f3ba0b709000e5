#pragma once

class GamePlayCtr;

// SEAM, to be wired at merge. The level controller's end-of-level operations that the level flow
// calls are being built with the win and loss sequences: GamePlayCtr::HideWarning and
// GamePlayCtr::GetBubbleBoardCount. Wiring makes each body that one call and drops the stand-in.
namespace LevelEndSeam {

// GamePlayCtr::HideWarning. Stand-in: nothing.
void HideWarning(GamePlayCtr& ctr);
// GamePlayCtr::GetBubbleBoardCount. Stand-in: the bubbles in the board's list, 0 without a board.
int GetBubbleBoardCount(GamePlayCtr& ctr);

}  // namespace LevelEndSeam
