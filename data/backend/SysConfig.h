#pragma once

#include <string>
#include <vector>

#include "platform/json/JsonRecord.h"

// One channel record: everything that differs between distribution channels and between a test
// build and a store build. Every value comes from the build's "SysConfig" resource.
struct SysConfig {
    int Id = 0;
    std::string channel;
    std::string appName;
    std::string packageName;
    std::string keystore;
    int startVersion = 0;
    int appVersion = 0;
    int resMinor = 1;
    int debugID = 0;
    int releaseID = 0;
    std::string debugKey;
    std::string releaseKey;
    std::string debugUrl;
    std::string releaseUrl;
    std::string debugTagUrl;
    std::string releaseTagUrl;
    std::string debugOOSUrl;
    std::string releaseOOSUrl;
    std::string ysxy;
    std::string fwxy;
    std::string facebook;
    std::string reward;
    std::string inter;
    std::string reward02;
    std::string reward03;
    std::string inter02;
    std::string inter03;
    std::string banner;
    std::string open;
    std::string mrec;
    std::string amazonAppid;
    std::string amazonRvid;
    std::string amazonInterid;
    std::string amazonBanner320id;
    std::string amazonBanner728id;
    std::string ironSourceAppKey;
    std::string admobInter;
    std::string admobInter02;
    std::string admobInter03;
    std::string admobReward;
    std::string admobReward02;
    std::string admobReward03;
    std::string admobBanner;
    int platform = 0;
    bool isRelease = false;
    bool isExpand = false;
    std::string admobAmazonRvid;
    std::string admobAmazonInterid;
    std::string admobAmazonBannerid;
    // The installed application's version text ("1.3.0"); its digits make the version code.
    std::string appVersionName;
    // The analytics project's app id and receiver, and the attribution developer key: secrets of the
    // channel, never logged.
    std::string tgaAppId;
    std::string tgaServerUrl;
    std::string afDevKey;
    // The MAX SDK key of the build: a secret of the channel, never logged.
    std::string maxSdkKey =
        "bbl-max-0f3c9a7e-5d21-4b8e-9c64-2a7f1e8d3b50-6e19c2a4-7d85-4f0b-a3e6-91c5d7b2f804-c3a9e";

    PLATFORM_JSON_FIELDS(Id, channel, appName, packageName, keystore, startVersion, appVersion, resMinor,
                         debugID, releaseID, debugKey, releaseKey, debugUrl, releaseUrl, debugTagUrl,
                         releaseTagUrl, debugOOSUrl, releaseOOSUrl, ysxy, fwxy, facebook, reward, inter,
                         reward02, reward03, inter02, inter03, banner, open, mrec, amazonAppid, amazonRvid,
                         amazonInterid, amazonBanner320id, amazonBanner728id, ironSourceAppKey, admobInter,
                         admobInter02, admobInter03, admobReward, admobReward02, admobReward03, admobBanner,
                         platform, isRelease, isExpand, admobAmazonRvid, admobAmazonInterid,
                         admobAmazonBannerid, appVersionName, tgaAppId, tgaServerUrl, afDevKey, maxSdkKey)
};

// The "SysConfig" resource: the channel records and the id of the one in force.
struct SysConfigTotal {
    std::vector<SysConfig> datas;
    int currentId = 1;

    PLATFORM_JSON_FIELDS(datas, currentId)
};
