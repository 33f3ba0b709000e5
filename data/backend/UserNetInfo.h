#pragma once

#include <vector>

#include "data/backend/LevelNetInfo.h"
#include "platform/json/JsonRecord.h"

struct ChallengeLevelInfo {
    int level = 0;

    PLATFORM_JSON_FIELDS(level)
};

// The player's saved model, kept as compact JSON under the preference "user_info". A stored text
// without a key keeps that key's default.
struct UserNetInfo {
    int CurrentLevel = 1;  // the next level to play: the highest won level + 1
    int CurrentChallengeLevel = 1;
    int CurrentGuide = 0;  // the level of the last tutorial passed
    // 1 = that booster is unlocked.
    int lockBomb = 0;
    int lockLight = 0;
    int lockRainbow = 0;
    int lockFire = 0;
    std::vector<LevelNetInfo> Levels;  // one entry per level from 1, sorted by level
    std::vector<ChallengeLevelInfo> challengeLevels;

    PLATFORM_JSON_FIELDS(CurrentLevel, CurrentChallengeLevel, CurrentGuide, lockBomb, lockLight, lockRainbow,
                         lockFire, Levels, challengeLevels)
};
