#pragma once

// The neighbour directions of a site look-up (IBubbleBoard::GetBubbleBySite). The board's link list
// uses its own order (see GridCell.h).
enum class BubbleSiteType { LeftBottom = 0, Left = 1, LeftUp = 2, RightBottom = 3, Right = 4, RightUp = 5 };
