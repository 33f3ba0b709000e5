#pragma once

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/analytics/AfEventType.h"
#include "data/analytics/DottingType.h"

// What the player-state store reports to, and reads from, the analytics dispatcher and the backend
// layer, which install them at start-up (DataManager::ServiceMembers). Until then, and for an empty
// member, nothing is reported and the version reads as empty. Main thread only.
struct PlayerStateServices {
    // An event's parameters in the order given.
    using EventValues = std::vector<std::pair<std::string, std::any>>;

    std::function<void(std::string_view name, DottingType type, const EventValues& values)> sendEvent;
    // The analytics service's user properties: set, set where not yet set, add to a number.
    std::function<void(std::string_view key, const std::any& value)> UserSet;
    std::function<void(std::string_view key, const std::any& value)> UserSetOnce;
    std::function<void(std::string_view key, double value)> UserAdd;
    // An attribution event relayed through the backend.
    std::function<void(AfEventType type, double value)> sendAfEvent;
    // The analytics service's first-only event (it keeps the first per device) and its queue flush.
    std::function<void(std::string_view name)> TrackFirst;
    std::function<void()> Flush;
    // The application's version text ("1.2.7") and its numeric code (127).
    std::function<std::string()> AppVersion;
    std::function<int()> GetVersionCode;
};
