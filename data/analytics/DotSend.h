#pragma once

#include <string>
#include <string_view>
#include <vector>

// The builder of the level-progress events. Its ad-event builders belong to the ad layer.
class DotSend {
  public:
    DotSend() = delete;

    // Levels whose first win goes to the attribution service alone, and to all three services.
    static inline const std::vector<int> afLevels = {60, 70, 80, 85, 90, 95, 100, 105, 110, 115, 120};
    static inline const std::vector<int> allLevels = {5, 10, 12, 15, 18, 20, 25, 30, 35, 40, 50};

    // Called as a won level is saved, with the current level before it advances: "level_<n>" once per
    // installation for the listed levels and every 50th from 150 to 1500, the user property
    // "latest_total_level", and the relayed level event.
    static void LevelSave(int currentLevel);

    static void AdRequest(std::string_view location, std::string_view type, std::string_view unitId,
                          std::string_view platform);
    static void AdLoaded(std::string_view location, std::string_view type, std::string_view unitId,
                         std::string_view platform, int loadStartTime, std::string_view networkName,
                         double revenue, std::string_view creativeId, std::string_view placement,
                         std::string_view groupName);
    static void AdLoadFailed(std::string_view location, std::string_view type, int code,
                             std::string_view unitId, std::string_view platform, int loadStartTime);
    static void AdNeedShow(std::string_view location, std::string_view type, std::string_view platform,
                           int interval);
    static void RvShow(std::string_view location, std::string_view unitId, std::string_view platform);
    static void InterShow(std::string_view location, std::string_view unitId, std::string_view platform);
    static void AdNotFilled(std::string_view location, std::string_view type, int code,
                            std::string_view platform, int interval, std::string_view unitIds);
    static void AdLoadSuspend(std::string_view type, std::string_view platform, std::string_view unitIds);
    static void AdReplaceID(std::string_view type, std::string_view platform, std::string_view unitIds);
    static void AdDisPlayed(std::string_view location, std::string_view type, std::string_view unitId,
                            std::string_view platform, std::string_view creativeId);
    static void RvClick(std::string_view location, std::string_view unitId, std::string_view platform,
                        std::string_view creativeId);
    static void InterClick(std::string_view location, std::string_view unitId, std::string_view platform,
                           std::string_view creativeId);
    static void AdDisplayFailed(std::string_view location, std::string_view type, int code,
                                std::string_view unitId, std::string_view platform);
    static void InterTime(std::string_view location, std::string_view unitId, std::string_view platform);
};
