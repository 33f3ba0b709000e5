#pragma once

#include <functional>
#include <span>

#include "platform/core/Vec.h"

// The geometry of the reachability probe, apart from the board: a bubble at `bubble` can be reached
// when some free cell below it (of those given, board-local positions) has a clear line of approach.
// From such a cell two lines of 11 steps of the cell-to-bubble vector run downwards: its mirror
// image and the continuation through the cell. A line is clear when no step point is `blocked`.
bool HasClearApproach(platform::Vec2 bubble, std::span<const platform::Vec2> freeCells,
                      const std::function<bool(platform::Vec2)>& blocked);
