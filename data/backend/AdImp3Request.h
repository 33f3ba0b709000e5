#pragma once

#include <optional>
#include <string>

#include "platform/json/JsonRecord.h"

// The body of "en/iaa/v3": one ad impression's revenue, keyed by the device id.
struct AdImp3Request {
    int app_id = 0;
    std::optional<std::string> user_id{};
    float price = 0;
    std::optional<std::string> user_ip{};

    PLATFORM_JSON_FIELDS(app_id, user_id, price, user_ip)
};
