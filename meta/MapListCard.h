#pragma once

#include <cstdint>

#include "data/backend/LevelNetInfo.h"

// One level card of the home's level list: the level with its saved result, and its shot count.
// The level start dialog takes it as its first argument.
struct MapListCard {
    LevelNetInfo levelNetInfo;
    // The level's shots: from the level table when the card is drawn, or from the level file when the
    // home's play button builds the card.
    int32_t NumBubbles = 0;
};
