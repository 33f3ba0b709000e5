#pragma once

#include <optional>
#include <vector>

#include "platform/core/Vec.h"

class Bubble;
class IBubbleBoard;

// SEAMS, to be wired at merge. The level controller reaches the following only through here, since
// each is being built with its own owner: the bubble's flight and moves (Bubble::ShootBubble,
// Bubble::UpdateMove, Bubble::moveTo), the board's list of bubbles a shot can reach
// (BubbleBoard::GetViewableAreaColliderBubbles, from the colour strategies). Until then these plain
// stand-ins answer; wiring makes each body the one call its comment names and drops the stand-in.

namespace BubbleFlight {

// Bubble::ShootBubble. Stand-in: the flight along the aim line's current path starts.
void ShootBubble(Bubble& bubble);
// Bubble::UpdateMove. Stand-in: one frame along the path at GameSetting::BubbleSpeed; it stops at the
// path's end, where the board would seat the bubble (BubbleBoard::AddFlyingBubble).
void UpdateMove(Bubble& bubble);
// Bubble::moveTo. Stand-in: stops the bubble's tweens and moves it to `destination` (world) in
// `duration` in a straight line, isMoving meanwhile.
void MoveTo(Bubble& bubble, platform::Vec3 destination, float duration, platform::Vec3 bend);

}  // namespace BubbleFlight

namespace BoardSeam {

// BubbleBoard::GetViewableAreaColliderBubbles. Stand-in: every bubble of the board.
std::optional<std::vector<Bubble*>> GetViewableAreaColliderBubbles(IBubbleBoard& board);

}  // namespace BoardSeam

class GamePlayCtr;

// The level controller's end-of-level operations the level flow calls, being built with the win and
// loss sequences: GamePlayCtr::HideWarning, GamePlayCtr::GetBubbleBoardCount.
namespace LevelEndSeam {

// GamePlayCtr::HideWarning. Stand-in: nothing.
void HideWarning(GamePlayCtr& ctr);
// GamePlayCtr::GetBubbleBoardCount. Stand-in: the bubbles in the board's list, 0 without a board.
int GetBubbleBoardCount(GamePlayCtr& ctr);

}  // namespace LevelEndSeam
