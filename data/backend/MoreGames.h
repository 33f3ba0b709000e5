#pragma once

#include <string>
#include <vector>

#include "platform/json/JsonRecord.h"

// The cross-promotion settings of the remote configuration.
struct MoreGames {
    bool IsOpen = false;            // the promotion is on
    std::vector<std::string> URLS;  // the banner links, by index

    PLATFORM_JSON_FIELDS(IsOpen, URLS)
};
