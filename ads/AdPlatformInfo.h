#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/json/JsonRecord.h"

// One entry of the strategy tag "Ad_Platform": the network (an AdStrategyPlatform value) per ad type
// for installs of one attribution media source, or for every other install ("Default").
struct AdPlatform {
    std::optional<std::string> media_source;
    int inter_platform = 0;
    int reward_platform = 0;
    int banner_platform = 0;
    int mrec_platform = 0;

    PLATFORM_JSON_FIELDS(media_source, inter_platform, reward_platform, banner_platform, mrec_platform)
};

struct AdPlatformInfo {
    std::optional<std::vector<AdPlatform>> Config;

    PLATFORM_JSON_FIELDS(Config)
};
