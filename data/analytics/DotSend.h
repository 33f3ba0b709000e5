#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The builders of the level-progress events and of the ad life-cycle events every ad network wrapper
// sends. Locations are placement names (or a wrapper's own text), types "rv", "inter", "banner",
// "mrec" or "open", networks "Max", "AdMob" or "IronSource". Click and show counts are kept for the
// installation; the clicks since the last show of a kind are counted per run. Main thread only.
class DotSend {
  public:
    DotSend() = delete;

    // Levels whose first win goes to the attribution service alone, and to all three services.
    static inline const std::vector<int> afLevels = {60, 70, 80, 85, 90, 95, 100, 105, 110, 115, 120};
    static inline const std::vector<int> allLevels = {5, 10, 12, 15, 18, 20, 25, 30, 35, 40, 50};

    // The stored click counts; the show count is PlayerStateKeys::KEY_SHOW_INTER_NUM.
    static constexpr std::string_view KEY_CLICK_INTER_NUM = "KEY_Click_INTER_NUM";
    static constexpr std::string_view KEY_AD_CLICK_RV_NUM = "KEY_AD_Click_RV_NUM";

    // Called as a won level is saved, with the current level before it advances: "level_<n>" once per
    // installation for the listed levels and every 50th from 150 to 1500, the user property
    // "latest_total_level", and the relayed level event.
    static void LevelSave(int currentLevel);

    // Times are Unix seconds (TimeUtils::GetNowUnixTime); an interval is seconds since the wrapper's
    // previous show request.
    static void AdRequest(std::string_view location, std::string_view type, std::string_view unitId,
                          std::string_view network);
    static void AdLoaded(std::string_view location, std::string_view type, std::string_view unitId,
                         std::string_view network, std::int64_t loadStart, std::string_view networkName,
                         double revenue, std::string_view creativeId, std::string_view networkPlacementId,
                         std::string_view group);
    static void AdLoadFailed(std::string_view location, std::string_view type, int code,
                             std::string_view unitId, std::string_view network, std::int64_t loadStart);
    static void AdDisPlayed(std::string_view location, std::string_view type, std::string_view unitId,
                            std::string_view network, std::string_view creativeId);
    static void AdDisplayFailed(std::string_view location, std::string_view type, int code,
                                std::string_view unitId, std::string_view network);
    static void AdReplaceID(std::string_view type, std::string_view network, std::string_view unitId);
    static void AdNeedShow(std::string_view location, std::string_view type, std::string_view network,
                           int interval);
    static void AdLoadSuspend(std::string_view type, std::string_view network, std::string_view unitId);
    static void AdNotFilled(std::string_view location, std::string_view type, int code,
                            std::string_view network, int interval, std::string_view unitIds);
    static void AdShow(std::string_view location, std::string_view type, std::string_view unitId,
                       std::string_view network);
    // "ad_click"; for a full-screen type also "ad_click_over<n>" at the listed sums of both kinds'
    // stored clicks (1-10, 20, 30).
    static void AdClick(std::string_view location, std::string_view type, std::string_view unitId,
                        std::string_view network, std::string_view creativeId);
    static void AdInitFailed(int code, int retryCount);
    // Closes the analytics duration that InterShow started.
    static void InterTime(std::string_view location, std::string_view unitId, std::string_view network);

    // One click on a shown interstitial or rewarded video: the stored count, its "..._click_over<n>"
    // event, the relayed click, and "ad_click" for the show's first click.
    static void InterClick(std::string_view location, std::string_view unitId, std::string_view network,
                           std::string_view creativeId);
    static void RvClick(std::string_view location, std::string_view unitId, std::string_view network,
                        std::string_view creativeId);
    // One shown interstitial or rewarded video: its events, counters and relayed show.
    static void InterShow(std::string_view location, std::string_view unitId, std::string_view network);
    static void RvShow(std::string_view location, std::string_view unitId, std::string_view network);
};
