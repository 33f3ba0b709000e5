#pragma once

#include "data/tables/DifficultLevelGrades.h"

// The grade set for each level under colour strategy E.
struct DifficultLevelConfig_E : DifficultLevelGrades<DifficultLevelConfig_E> {
    static constexpr const char* configName = "DifficultLevelConfig_E";
};
