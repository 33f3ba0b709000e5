#pragma once

#include "data/backend/LevelNetInfo.h"

// What recording a won level changed. Carries the win's star and score; `level` stays 0. Never stored.
struct LevelUpdate : LevelNetInfo {
    bool isUpdateScore = false;  // the score was new or better
    bool isUpdateLeve = false;   // the level was won for the first time
    bool isUpdateStar = false;   // an already won level got more stars
    int gold = 0;                // the coin reward, set by the level flow afterwards
};
