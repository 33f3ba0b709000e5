/*
 * Supplies the empty board's answers: an immediate colour, unless the callback is empty, and no
 * landing cell.
 */
#include "board/IBubbleBoard.h"

void IBubbleBoard::GetRandomColor(bool /*isForce*/, ColorCallback callback) {
    if (callback) callback(GetRandomColor());
}

std::array<int, 2> IBubbleBoard::CheckPos(platform::Vec3 /*contact*/, Bubble* /*touched*/) {
    return {kNoCell.x, kNoCell.y};
}
