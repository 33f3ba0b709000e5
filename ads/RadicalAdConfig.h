#pragma once

#include <optional>

#include "platform/json/JsonRecord.h"

// When the offline notice before a level is due: from OpenLevel on, every LevelInterval levels; all
// three above 0 switch it on.
struct Disconnected {
    int OpenLevel = 5;
    int LevelInterval = 2;
    int IntervalTime = 10;

    PLATFORM_JSON_FIELDS(OpenLevel, LevelInterval, IntervalTime)
};

// The server-switched extra ad placements (the tag "RadicalAdConfig"); the defaults switch all off.
struct RadicalAdConfig {
    bool IsOpen = false;  // master switch of the pages, the win and lose placements and InterOpenLevel
    int OpenPage = 0;     // open-app pages allowed per day
    bool ExitPage = false;
    bool WInPage = false;
    bool FailPage = false;
    int InterOpenLevel = 10;  // interstitials from this level on
    ::Disconnected Disconnected;

    PLATFORM_JSON_FIELDS(IsOpen, OpenPage, ExitPage, WInPage, FailPage, InterOpenLevel, Disconnected)
};

// The tag's value.
struct RadicalAdConfigInfo {
    std::optional<RadicalAdConfig> Config;

    PLATFORM_JSON_FIELDS(Config)
};
