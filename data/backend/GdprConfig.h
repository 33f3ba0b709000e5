#pragma once

#include "platform/json/JsonRecord.h"

// The consent settings of the configuration value "GdprConfig".
struct GdprConfig {
    int gdprctr = 0;        // 1 the consent screen, 2 the agreement dialog, else nothing
    bool gdprcheck = true;  // passed to the consent screen

    PLATFORM_JSON_FIELDS(gdprctr, gdprcheck)
};
