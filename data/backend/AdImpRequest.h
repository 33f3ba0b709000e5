#pragma once

#include <optional>
#include <string>

#include "platform/json/JsonRecord.h"

// The body of "en/ad_imp/revenue": one ad impression's revenue.
struct AdImpRequest {
    int app_id = 0;
    std::optional<std::string> device_id{};
    std::optional<std::string> ad_id{};
    float ad_imp_rv = 0;
    std::optional<std::string> user_ip{};

    PLATFORM_JSON_FIELDS(app_id, device_id, ad_id, ad_imp_rv, user_ip)
};
