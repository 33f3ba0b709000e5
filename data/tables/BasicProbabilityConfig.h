#pragma once

#include <string>

#include "data/tables/ConfigTable.h"

// The base weight of each bubble colour (Id = colour 1-6) for the forecasting colour strategies.
// Read on forecast worker threads: `Init` it on the main thread first.
struct BasicProbabilityConfig : ConfigTable<BasicProbabilityConfig> {
    static constexpr const char* configName = "BasicProbabilityConfig";

    int Id = 0;
    std::string Name;
    int Probability = 0;

    PLATFORM_JSON_FIELDS(Id, Name, Probability)
};
