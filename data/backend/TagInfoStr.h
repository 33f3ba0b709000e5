#pragma once

#include <string>
#include <vector>

#include "platform/json/JsonRecord.h"

// One of the user's labels from the tag service.
struct TagLabelInfo {
    int id = 0;
    std::string label;

    PLATFORM_JSON_FIELDS(id, label)
};

// The payload of every tag-service reply.
struct TagInfoStr {
    std::string value;  // the asked key's value, a JSON text (cleaned before use)
    std::vector<TagLabelInfo> label_info;

    // The labels for the debug log: "{ " + " <id> : <label>  " per label + " }".
    std::string ToString() const;

    PLATFORM_JSON_FIELDS(value, label_info)
};
