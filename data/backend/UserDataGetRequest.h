#pragma once

#include <string>
#include <vector>

#include "platform/json/JsonRecord.h"

// The body of "en/get/userdata": the keys asked for.
struct UserDataGetRequest {
    int user_id = 0;
    int app_id = 0;
    std::vector<std::string> key{};

    PLATFORM_JSON_FIELDS(user_id, app_id, key)
};
