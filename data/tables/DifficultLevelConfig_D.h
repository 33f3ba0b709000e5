#pragma once

#include "data/tables/DifficultLevelGrades.h"

// The grade set for each level under every colour strategy but E.
struct DifficultLevelConfig_D : DifficultLevelGrades<DifficultLevelConfig_D> {
    static constexpr const char* configName = "DifficultLevelConfig_D";
};
