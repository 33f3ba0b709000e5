#pragma once

#include <string>

#include "platform/json/JsonRecord.h"

// When interstitials may start: `Ctrl` names the counter that gates them, the others its thresholds.
struct AdConfig {
    std::string Ctrl = "ByLevel";  // "ByLevel", "ByDay" or "ByStart"
    int ByLevel = 10;              // on the current level
    int ByDay = 0;                 // on the count of days with a start
    int ByStart = 0;               // on the count of starts

    PLATFORM_JSON_FIELDS(Ctrl, ByLevel, ByDay, ByStart)
};
