#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/json/Json.h"

// The analytics events tracked so far, as the analytics service echoes them to a captured log (its
// log switched on): name and properties, in order.
inline std::vector<std::pair<std::string, platform::Json>> TrackedEvents(const platform::LogCapture& log) {
    std::vector<std::pair<std::string, platform::Json>> events;
    for (const std::string& line : log.Lines()) {
        const size_t at = line.find("Analytics: ");
        if (at == std::string::npos) continue;
        const auto entry = platform::ParseJson(std::string_view(line).substr(at + 11));
        if (!entry || entry->value("call", "") != "track") continue;
        events.emplace_back(entry->value("name", ""), (*entry)["properties"]);
    }
    return events;
}
