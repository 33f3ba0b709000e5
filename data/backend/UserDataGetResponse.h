#pragma once

#include <vector>

#include "data/backend/UserData.h"
#include "platform/json/JsonRecord.h"

// The payload of an "en/get/userdata" reply; only the first entry is used.
struct UserDataGetResponse {
    int user_id = 0;
    int app_id = 0;
    std::vector<UserData> data;

    PLATFORM_JSON_FIELDS(user_id, app_id, data)
};
