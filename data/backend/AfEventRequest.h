#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/json/JsonRecord.h"

// One attribution event relayed through the backend.
struct EventData {
    std::optional<std::string> key{};
    double val = 0;

    PLATFORM_JSON_FIELDS(key, val)
};

// The body of "/en/afevent/list".
struct AfEventRequest {
    int app_id = 0;
    std::optional<std::string> user_id{};
    std::vector<EventData> list{};

    PLATFORM_JSON_FIELDS(app_id, user_id, list)
};
