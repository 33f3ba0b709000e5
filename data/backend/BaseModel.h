#pragma once

#include <optional>
#include <string>

#include "platform/json/JsonRecord.h"

// The backend's reply envelope. `code` 0 is success; `data` is the endpoint's payload, absent when the
// reply has none.
template <class T>
struct BaseModel {
    std::string message;
    int code = 0;
    std::optional<T> data;

    PLATFORM_JSON_FIELDS(message, code, data)
};
