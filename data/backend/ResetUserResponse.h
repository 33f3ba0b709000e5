#pragma once

#include "platform/json/JsonRecord.h"

// The payload of a reset reply: above 0, the server has reset the user.
struct ResetUserResponse {
    int effect = 0;

    PLATFORM_JSON_FIELDS(effect)
};
