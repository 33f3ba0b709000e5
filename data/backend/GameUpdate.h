#pragma once

#include <string>

#include "platform/json/JsonRecord.h"

// One entry of the configuration value "update": what a channel's older builds are offered.
struct GameUpdate {
    std::string Channel;  // matched against the channel record's channel, ignoring case
    int LatestCode = 0;   // below it: an update that may be skipped
    int ForceCode = 0;    // below it: an update that must be taken
    std::string Path;     // the link the update button opens
    std::string Title;
    std::string Des;

    PLATFORM_JSON_FIELDS(Channel, LatestCode, ForceCode, Path, Title, Des)
};
