#pragma once

#include "data/backend/LevelNetInfo.h"

// One level entry of the home list, and what the level start dialog is opened with: the level with its
// stars and score, and the level file's number of shots.
struct MapListCard {
    LevelNetInfo levelNetInfo;
    int NumBubbles = 0;
};
