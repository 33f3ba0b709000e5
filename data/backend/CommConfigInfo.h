#pragma once

#include <string>

#include "platform/json/JsonRecord.h"

// The payload of a configuration query: the value as JSON or plain text, parsed by its reader.
struct CommConfigInfo {
    std::string value;
    std::string withdraw_config;

    PLATFORM_JSON_FIELDS(value, withdraw_config)
};
