/*
 * Carries the ids of the user to reset; device_id can be left unset.
 */
#pragma once

#include <optional>
#include <string>

#include "platform/json/JsonRecord.h"

// The body of "en/reset/user".
struct ResetUserRequest {
    int user_id = 0;
    int app_id = 0;
    std::optional<std::string> device_id{};

    PLATFORM_JSON_FIELDS(user_id, app_id, device_id)
};
