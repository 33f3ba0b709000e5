#pragma once

#include <optional>
#include <string>

#include "platform/json/JsonRecord.h"

// The body of "en/user/feedback"; the one body sent indented.
struct FeedBackRequest {
    int app_id = 0;
    std::optional<std::string> user_id{};  // the backend user id as decimal text
    std::optional<std::string> app_version{};
    int login_time = 0;
    std::optional<std::string> content{};

    PLATFORM_JSON_FIELDS(app_id, user_id, app_version, login_time, content)
};
