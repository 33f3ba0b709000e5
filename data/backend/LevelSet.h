#pragma once

#include <vector>

#include "platform/json/JsonRecord.h"

// The level programme of the remote configuration.
struct LevelSet {
    bool levelprogram = false;  // the programme is on
    std::vector<int> level;     // its level numbers

    PLATFORM_JSON_FIELDS(levelprogram, level)
};
