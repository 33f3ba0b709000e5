#pragma once

#include <optional>

class BubbleBoard;

// The level's next preset launcher colour, taken off its queue (MapData::BubbleTileInfos, in the
// level file's order); none when the queue is empty or the board holds no level.
std::optional<int> TakePresetColour(BubbleBoard& board);
