#pragma once

#include "platform/json/JsonRecord.h"

// Extra steps after many failures of one level. The remote configuration's default holds the
// values in force without a server; a bare record is all zero.
struct DifficultyReduced {
    bool IsOpen = false;
    int FailureCount = 0;
    float IncreaseStepCount = 0;

    PLATFORM_JSON_FIELDS(IsOpen, FailureCount, IncreaseStepCount)
};
