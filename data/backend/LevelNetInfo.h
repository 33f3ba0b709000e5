#pragma once

#include "platform/json/JsonRecord.h"

// One level's result: the record of a win and an entry of the saved user model.
struct LevelNetInfo {
    int level = 0;  // from 1
    int star = 0;   // 1 to 3
    int score = 0;  // the best score

    PLATFORM_JSON_FIELDS(level, star, score)
};
