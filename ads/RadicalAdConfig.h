#pragma once

#include <optional>
#include <string>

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

// Records of ad-unit ids the backend could send; nothing uses them.
struct AdNetId {
    std::string InterId;
    std::string RvId;
    std::string BannerId;
    std::string MrecId;
    std::string InterHighId;
    std::string RvHighId;

    PLATFORM_JSON_FIELDS(InterId, RvId, BannerId, MrecId, InterHighId, RvHighId)
};

struct AdNetIdInfo {
    AdNetId AdsID;

    PLATFORM_JSON_FIELDS(AdsID)
};
