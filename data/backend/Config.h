#pragma once

#include <string>

#include "data/backend/SysConfig.h"

// The channel record's values for the rest of the game. The first read fixes the record in force for
// the run (a later change of the current id does not move it); each debug/release pair answers by
// the record's own `isRelease`. The ad units have no pair. Main thread only.
class Config {
  public:
    // The record in force, read field by field by its readers (channel, appVersion, ysxy, fwxy, ...).
    static const SysConfig& Current();

    static const std::string& appUrl() { return Pick(Current().releaseUrl, Current().debugUrl); }
    static const std::string& appTagUrl() { return Pick(Current().releaseTagUrl, Current().debugTagUrl); }
    static int appId() { return IsRelease() ? Current().releaseID : Current().debugID; }
    static const std::string& appKey() { return Pick(Current().releaseKey, Current().debugKey); }
    static const std::string& oosUrl() { return Pick(Current().releaseOOSUrl, Current().debugOOSUrl); }
    static bool IsRelease() { return Current().isRelease; }

    static const std::string& RVKey() { return Current().reward; }
    static const std::string& RVKey02() { return Current().reward02; }
    static const std::string& RVKey03() { return Current().reward03; }
    static const std::string& InterKey() { return Current().inter; }
    static const std::string& InterKey02() { return Current().inter02; }
    static const std::string& InterKey03() { return Current().inter03; }
    static const std::string& BannerKey() { return Current().banner; }
    static const std::string& Open() { return Current().open; }
    static const std::string& Mrec() { return Current().mrec; }
    static const std::string& IronSourceAppKey() { return Current().ironSourceAppKey; }
    static const std::string& AdmobInter() { return Current().admobInter; }
    static const std::string& AdmobInter02() { return Current().admobInter02; }
    static const std::string& AdmobInter03() { return Current().admobInter03; }
    static const std::string& AdmobReward() { return Current().admobReward; }
    static const std::string& AdmobReward02() { return Current().admobReward02; }
    static const std::string& AdmobReward03() { return Current().admobReward03; }
    static const std::string& AdmobBanner() { return Current().admobBanner; }

  private:
    static const std::string& Pick(const std::string& release, const std::string& debug) {
        return IsRelease() ? release : debug;
    }
};
