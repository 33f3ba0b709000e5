/*
 * Binds rows of two integers to the shared table accessors, which load them on first use.
 */
#pragma once

#include "data/tables/ConfigTable.h"

// Loadable, with no reader.
struct DifficultLevelConfig : ConfigTable<DifficultLevelConfig> {
    static constexpr const char* configName = "DifficultLevelConfig";

    int Id = 0;
    int IsDiff = 0;

    PLATFORM_JSON_FIELDS(Id, IsDiff)
};
