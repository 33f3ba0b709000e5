#pragma once

#include <vector>

#include "platform/json/JsonRecord.h"

// The payload of an "en/ad_imp/revenue" reply: the revenue thresholds to report as analytics events.
struct AdImpResponse {
    int value = 0;
    std::vector<float> threshold_value;

    PLATFORM_JSON_FIELDS(value, threshold_value)
};
