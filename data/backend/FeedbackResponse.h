#pragma once

#include "platform/json/JsonRecord.h"

// The payload of a feedback reply; the feedback dialog picks its tip by `status`.
struct FeedbackResponse {
    int status = 0;

    PLATFORM_JSON_FIELDS(status)
};
