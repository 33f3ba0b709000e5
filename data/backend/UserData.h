#pragma once

#include <optional>
#include <string>

#include "platform/json/JsonRecord.h"

// One entry of the player's data kept on the backend.
struct UserData {
    std::optional<std::string> data_k{};
    std::optional<std::string> data_v{};  // itself a JSON text

    PLATFORM_JSON_FIELDS(data_k, data_v)
};
