#include "data/analytics/DotSend.h"

#include <algorithm>
#include <string>

#include "data/analytics/DotManager.h"

namespace {

bool Holds(const std::vector<int>& levels, int level) {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

}  // namespace

void DotSend::LevelSave(int currentLevel) {
    DotManager& dot = DotManager::Instance();
    const std::string name = "level_" + std::to_string(currentLevel);
    const bool everyFifty = currentLevel >= 150 && currentLevel <= 1500 && currentLevel % 50 == 0;
    if (everyFifty || Holds(afLevels, currentLevel)) dot.sendEventOnce(name, DottingType::Af);
    if (Holds(allLevels, currentLevel)) dot.sendEventOnce(name, DottingType::None);
    dot.UserSet("latest_total_level", currentLevel);
    dot.sendAfEvent(AfEventType::level, currentLevel);
}

namespace {

void Ad(std::string_view name, DotManager::EventValues values) {
    DotManager::Instance().sendEvent(name, DottingType::None, values);
}

std::string Text(std::string_view text) {
    return std::string(text);
}

}  // namespace

void DotSend::AdRequest(std::string_view location, std::string_view type, std::string_view unitId,
                        std::string_view platform) {
    Ad("ad_request", {{"ad_location", Text(location)},
                      {"ad_type", Text(type)},
                      {"ad_unit_id", Text(unitId)},
                      {"ad_platform", Text(platform)}});
}

void DotSend::AdLoaded(std::string_view location, std::string_view type, std::string_view unitId,
                       std::string_view platform, int loadStartTime, std::string_view networkName,
                       double revenue, std::string_view creativeId, std::string_view placement,
                       std::string_view groupName) {
    Ad("ad_fill", {{"ad_location", Text(location)},
                   {"ad_type", Text(type)},
                   {"ad_unit_id", Text(unitId)},
                   {"ad_platform", Text(platform)},
                   {"load_start_time", loadStartTime},
                   {"ad_network", Text(networkName)},
                   {"revenue", revenue},
                   {"creative_id", Text(creativeId)},
                   {"network_placement", Text(placement)},
                   {"group_name", Text(groupName)}});
}

void DotSend::AdLoadFailed(std::string_view location, std::string_view type, int code,
                           std::string_view unitId, std::string_view platform, int loadStartTime) {
    Ad("ad_fill_fail", {{"ad_location", Text(location)},
                        {"ad_type", Text(type)},
                        {"code", code},
                        {"ad_unit_id", Text(unitId)},
                        {"ad_platform", Text(platform)},
                        {"load_start_time", loadStartTime}});
}

void DotSend::AdNeedShow(std::string_view location, std::string_view type, std::string_view platform,
                         int interval) {
    Ad("ad_need_show", {{"ad_location", Text(location)},
                        {"ad_type", Text(type)},
                        {"ad_platform", Text(platform)},
                        {"interval", interval}});
}

void DotSend::RvShow(std::string_view location, std::string_view unitId, std::string_view platform) {
    Ad("rv_show",
       {{"ad_location", Text(location)}, {"ad_unit_id", Text(unitId)}, {"ad_platform", Text(platform)}});
}

void DotSend::InterShow(std::string_view location, std::string_view unitId, std::string_view platform) {
    Ad("inter_show",
       {{"ad_location", Text(location)}, {"ad_unit_id", Text(unitId)}, {"ad_platform", Text(platform)}});
}

void DotSend::AdNotFilled(std::string_view location, std::string_view type, int code,
                          std::string_view platform, int interval, std::string_view unitIds) {
    Ad("ad_show_but_none", {{"ad_location", Text(location)},
                            {"ad_type", Text(type)},
                            {"code", code},
                            {"ad_platform", Text(platform)},
                            {"interval", interval},
                            {"ad_unit_ids", Text(unitIds)}});
}

void DotSend::AdLoadSuspend(std::string_view type, std::string_view platform, std::string_view unitIds) {
    Ad("ad_load_suspend",
       {{"ad_type", Text(type)}, {"ad_platform", Text(platform)}, {"ad_unit_ids", Text(unitIds)}});
}

void DotSend::AdReplaceID(std::string_view type, std::string_view platform, std::string_view unitIds) {
    Ad("adunit_replace",
       {{"ad_type", Text(type)}, {"ad_platform", Text(platform)}, {"ad_unit_ids", Text(unitIds)}});
}

void DotSend::AdDisPlayed(std::string_view location, std::string_view type, std::string_view unitId,
                          std::string_view platform, std::string_view creativeId) {
    Ad("ad_show_success", {{"ad_location", Text(location)},
                           {"ad_type", Text(type)},
                           {"ad_unit_id", Text(unitId)},
                           {"ad_platform", Text(platform)},
                           {"creative_id", Text(creativeId)}});
}

void DotSend::RvClick(std::string_view location, std::string_view unitId, std::string_view platform,
                      std::string_view creativeId) {
    Ad("rv_click", {{"ad_location", Text(location)},
                    {"ad_unit_id", Text(unitId)},
                    {"ad_platform", Text(platform)},
                    {"creative_id", Text(creativeId)}});
}

void DotSend::InterClick(std::string_view location, std::string_view unitId, std::string_view platform,
                         std::string_view creativeId) {
    Ad("inter_click", {{"ad_location", Text(location)},
                       {"ad_unit_id", Text(unitId)},
                       {"ad_platform", Text(platform)},
                       {"creative_id", Text(creativeId)}});
}

void DotSend::AdDisplayFailed(std::string_view location, std::string_view type, int code,
                              std::string_view unitId, std::string_view platform) {
    Ad("ad_show_fail", {{"ad_location", Text(location)},
                        {"ad_type", Text(type)},
                        {"code", code},
                        {"ad_unit_id", Text(unitId)},
                        {"ad_platform", Text(platform)}});
}

void DotSend::InterTime(std::string_view location, std::string_view unitId, std::string_view platform) {
    Ad("ad_inter_time",
       {{"ad_location", Text(location)}, {"ad_unit_id", Text(unitId)}, {"ad_platform", Text(platform)}});
}
