#pragma once

#include <string>
#include <vector>

#include "platform/json/JsonRecord.h"

// The payload of an "en/iaa/v3" reply: names and values of two sets of revenue analytics events.
struct AdImp3Response {
    std::vector<std::string> key;
    std::vector<float> val;
    std::vector<std::string> V4key;
    std::vector<float> V4val;

    PLATFORM_JSON_FIELDS(key, val, V4key, V4val)
};
