#pragma once

#include <optional>
#include <string>

#include "platform/json/JsonRecord.h"

// The body of "en/user/login". Every key goes out, with 0 and null where the game has no value.
struct LoginRequest {
    int user_id = 0;
    int app_id = 0;
    int platform = 0;
    std::optional<std::string> token{};
    std::optional<std::string> openid{};
    std::optional<std::string> device_id{};
    std::optional<std::string> name{};
    std::optional<std::string> avatar_url{};
    std::optional<std::string> country{};
    std::optional<std::string> adid{};
    std::optional<std::string> app_version{};
    std::optional<std::string> appsflyer_id{};
    std::optional<std::string> channel_properties{};  // itself a JSON text

    PLATFORM_JSON_FIELDS(user_id, app_id, platform, token, openid, device_id, name, avatar_url, country, adid,
                         app_version, appsflyer_id, channel_properties)
};
