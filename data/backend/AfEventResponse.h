#pragma once

#include <string>
#include <vector>

#include "platform/json/JsonRecord.h"

// The payload of an attribution-event reply: the analytics events to send in turn.
struct AfEventResponse {
    std::vector<std::string> event_name;

    PLATFORM_JSON_FIELDS(event_name)
};
