/*
 * Builds the named events for won levels and for the stages of an ad's life, and hands them to
 * DotManager; most ad events go to the analytics service alone, the rest to all services. The show
 * methods set a per-run click index back to zero and the click methods raise it, so that they send
 * the detailed click event only for a show's first click. The stored counters outlive the run and
 * feed the milestone events. A show must therefore be reported before its clicks, and a count must
 * be stored before the milestone that reads it.
 */
#include "data/analytics/DotSend.h"

#include <algorithm>
#include <string>

#include "data/analytics/DotManager.h"
#include "data/analytics/DotValue.h"
#include "data/player/DataManager.h"
#include "framework/core/DebugUtils.h"
#include "framework/core/ProfileMgr.h"
#include "framework/core/Singleton.h"
#include "framework/core/TimeUtils.h"

namespace {

using Values = DotManager::EventValues;

// Clicks since the last interstitial or rewarded show, this run.
struct ClickIndexes : Singleton<ClickIndexes> {
    // Zero means that the next click is the first one for the current show. The two kinds are kept
    // apart, so a rewarded show does not reset the interstitial's index.
    int interClickIndex = 0;
    int rvClickIndex = 0;
};

bool Holds(const std::vector<int>& levels, int level) {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

// A std::any keeps the exact type it is given, so a view is copied into an owned string before it
// goes into the values.
std::string S(std::string_view text) {
    return std::string(text);
}

// The counts at which a click or show count is reported.
bool Reported(int count) {
    return count <= 10 || count == 20 || count == 30;
}

// Whole seconds by the device's clock, so a load that ends within the same second gives 0.
int LoadTime(std::int64_t loadStart) {
    return static_cast<int>(TimeUtils::GetNowUnixTime() - loadStart);
}

// Returns the new count, this occurrence included, after storing it: a stored 4 becomes 5 and 5 is
// returned.
int Increase(std::string_view key) {
    const int count = ProfileMgr::GetInt(key) + 1;
    ProfileMgr::SaveInt(key, count);
    return count;
}

void Tga(std::string_view name, Values values) {
    DotManager::Instance().SendTga(name, values);
}

// No Firebase parameters are passed, so the values reach the attribution and analytics services
// while Firebase gets the name alone.
void All(std::string_view name, const std::optional<Values>& values = std::nullopt) {
    DotManager::Instance().sendEvent(name, DottingType::None, values);
}

void Click(std::string_view location, std::string_view unitId, std::string_view network,
           std::string_view creativeId, std::string_view type) {
    const bool inter = type == "inter";
    // The count is stored before AdClick runs, because AdClick adds up both stored counts. With 4
    // interstitial and 5 rewarded clicks stored, a first interstitial click makes 5, sends
    // "inter_click_over5", and AdClick then finds 5 + 5 and sends "ad_click_over10".
    const int count = Increase(inter ? DotSend::KEY_CLICK_INTER_NUM : DotSend::KEY_AD_CLICK_RV_NUM);
    if (Reported(count)) All((inter ? "inter_click_over" : "RV_click_over") + std::to_string(count));
    DotManager::Instance().sendAfEvent(inter ? AfEventType::inter_click : AfEventType::rv_click, 1);
    int& index = inter ? ClickIndexes::Instance().interClickIndex : ClickIndexes::Instance().rvClickIndex;
    // Further clicks on the same show still raise the stored count and are relayed, but send no
    // second "ad_click". The index is held by reference, so the increment below changes the shared
    // one.
    if (index == 0) DotSend::AdClick(location, type, unitId, network, creativeId);
    ++index;
}

}  // namespace

void DotSend::LevelSave(int currentLevel) {
    DotManager& dot = DotManager::Instance();
    const std::string name = "level_" + std::to_string(currentLevel);
    // Both ends count: 150, 200 and 1500 pass, 175 and 1550 do not.
    const bool everyFifty = currentLevel >= 150 && currentLevel <= 1500 && currentLevel % 50 == 0;
    // Both calls build the same name and so share one stored guard. The level lists must not
    // overlap: a level in both would go out as Af here, and the call for all services would then
    // find the guard and send nothing.
    if (everyFifty || Holds(afLevels, currentLevel)) dot.sendEventOnce(name, DottingType::Af);
    if (Holds(allLevels, currentLevel)) dot.sendEventOnce(name, DottingType::None);
    // Outside the once-only guards, so every save updates the property and relays the level, even
    // for a level in neither list.
    dot.UserSet("latest_total_level", currentLevel);
    dot.sendAfEvent(AfEventType::level, currentLevel);
}

void DotSend::AdRequest(std::string_view location, std::string_view type, std::string_view unitId,
                        std::string_view network) {
    Tga("ad_request", {{"ad_location", S(location)},
                       {"ad_type", S(type)},
                       {"adUnit_id", S(unitId)},
                       {"ad_platform", S(network)}});
}

void DotSend::AdLoaded(std::string_view location, std::string_view type, std::string_view unitId,
                       std::string_view network, std::int64_t loadStart, std::string_view networkName,
                       double revenue, std::string_view creativeId, std::string_view networkPlacementId,
                       std::string_view group) {
    Values values = {{"ad_location", S(location)},
                     {"ad_type", S(type)},
                     {"adUnit_id", S(unitId)},
                     {"ad_platform", S(network)},
                     {"network_name", S(networkName)},
                     {"publisher_revenue", DotValue::DecimalText(std::max(revenue, 0.0))},
                     {"CreativeIdentifier", S(creativeId)},
                     {"network_placement_id", S(networkPlacementId)},
                     {"load_time", LoadTime(loadStart)}};
    // A group that is empty or only whitespace adds no key. One with any other character is sent
    // as it is, untrimmed.
    if (group.find_first_not_of(" \t\r\n") != std::string_view::npos)
        values.emplace_back("group_name", S(group));
    Tga("ad_fill", std::move(values));
}

void DotSend::AdLoadFailed(std::string_view location, std::string_view type, int code,
                           std::string_view unitId, std::string_view network, std::int64_t loadStart) {
    Tga("ad_fill_fail", {{"ad_location", S(location)},
                         {"ad_type", S(type)},
                         {"Ad_Impression_Error", code},
                         {"adUnit_id", S(unitId)},
                         {"ad_platform", S(network)},
                         {"load_time", LoadTime(loadStart)}});
}

void DotSend::AdDisPlayed(std::string_view location, std::string_view type, std::string_view unitId,
                          std::string_view network, std::string_view creativeId) {
    Tga("ad_show_success", {{"ad_location", S(location)},
                            {"ad_type", S(type)},
                            {"adUnit_id", S(unitId)},
                            {"ad_platform", S(network)},
                            {"CreativeIdentifier", S(creativeId)}});
}

void DotSend::AdDisplayFailed(std::string_view location, std::string_view type, int code,
                              std::string_view unitId, std::string_view network) {
    Tga("ad_show_fail", {{"ad_location", S(location)},
                         {"ad_type", S(type)},
                         {"Ad_show_Error", code},
                         {"adUnit_id", S(unitId)},
                         {"ad_platform", S(network)}});
}

void DotSend::AdReplaceID(std::string_view type, std::string_view network, std::string_view unitId) {
    Tga("adunit_replace", {{"ad_type", S(type)}, {"ad_platform", S(network)}, {"adUnit_id", S(unitId)}});
}

void DotSend::AdNeedShow(std::string_view location, std::string_view type, std::string_view network,
                         int interval) {
    All("ad_need_show", Values{{"ad_type", S(type)},
                               {"ad_location", S(location)},
                               {"ad_platform", S(network)},
                               {"ad_show_interval", interval}});
}

void DotSend::AdLoadSuspend(std::string_view type, std::string_view network, std::string_view unitId) {
    Tga("ad_load_suspend", {{"ad_type", S(type)}, {"ad_platform", S(network)}, {"adUnit_id", S(unitId)}});
}

void DotSend::AdNotFilled(std::string_view location, std::string_view type, int code,
                          std::string_view network, int interval, std::string_view unitIds) {
    Tga("ad_show_but_none", {{"ad_location", S(location)},
                             {"ad_type", S(type)},
                             {"Ad_Impression_Error", code},
                             {"ad_platform", S(network)},
                             {"ad_show_interval", interval},
                             {"adUnit_id", S(unitIds)}});
}

void DotSend::AdShow(std::string_view location, std::string_view type, std::string_view unitId,
                     std::string_view network) {
    All("ad_show", Values{{"ad_type", S(type)},
                          {"ad_location", S(location)},
                          {"adUnit_id", S(unitId)},
                          {"ad_platform", S(network)}});
    // Runs at each show, but set-once keeps the time of the first one. Ad types that do not pass
    // through InterShow or RvShow take part too when they call AdShow.
    DotManager::Instance().UserSetOnce("firstadshow_time", TimeUtils::GetNowDateTime());
}

void DotSend::AdClick(std::string_view location, std::string_view type, std::string_view unitId,
                      std::string_view network, std::string_view creativeId) {
    All("ad_click", Values{{"ad_location", S(location)},
                           {"ad_type", S(type)},
                           {"adUnit_id", S(unitId)},
                           {"ad_platform", S(network)},
                           {"CreativeIdentifier", S(creativeId)}});
    // Banner, mrec and open clicks stop here, as they have no stored count; going on would repeat
    // a milestone whenever the sum happened to stand at one.
    if (type != "inter" && type != "rv") return;
    // Only reads the counts; raising them is the job of Click, which has already done so when it
    // calls here.
    const int clicks = ProfileMgr::GetInt(KEY_CLICK_INTER_NUM) + ProfileMgr::GetInt(KEY_AD_CLICK_RV_NUM);
    if (Reported(clicks)) All("ad_click_over" + std::to_string(clicks));
}

void DotSend::AdInitFailed(int code, int retryCount) {
    Tga("ad_init_fail", {{"ad_init_Error", code}, {"retry_count", retryCount}});
}

void DotSend::InterTime(std::string_view location, std::string_view unitId, std::string_view network) {
    Tga("ad_inter_time",
        {{"ad_location", S(location)}, {"adUnit_id", S(unitId)}, {"ad_platform", S(network)}});
}

void DotSend::InterClick(std::string_view location, std::string_view unitId, std::string_view network,
                         std::string_view creativeId) {
    Click(location, unitId, network, creativeId, "inter");
}

void DotSend::RvClick(std::string_view location, std::string_view unitId, std::string_view network,
                      std::string_view creativeId) {
    Click(location, unitId, network, creativeId, "rv");
}

void DotSend::InterShow(std::string_view location, std::string_view unitId, std::string_view network) {
    // Makes the next click count as this show's first; without it, only the first show of the run
    // would send "ad_click" through InterClick.
    ClickIndexes::Instance().interClickIndex = 0;
    // Shows 1 to 10 are reported one by one and nothing after that; the marks at 20 and 30 belong
    // to clicks only. The counter itself keeps rising.
    if (const int shows = Increase(DataManager::KEY_SHOW_INTER_NUM); shows <= 10)
        All("ad_intershow_over" + std::to_string(shows));
    AdShow(location, "inter", unitId, network);
    // An exact match, so a day's figure of 1 or 3 sends nothing.
    if (DataManager::ShowInterNumByDay() == 2) Tga("inter2_show", {});
    DotManager& dot = DotManager::Instance();
    // The name has to match the event sent by InterTime, since the analytics service pairs a
    // started timer with an event by its name.
    dot.TimeEvent("ad_inter_time");
    All("ad_inter_show");
    dot.UserAdd("latest_total_inter", 1);
    dot.sendAfEvent(AfEventType::inter, 1);
    DebugUtils::Log("广告-Inter", "(ShowInterstitial) <ad_inter_show> -> adUnitId: " + S(unitId), "cyan");
}

// Does less than InterShow: it keeps no stored show count, sends no milestone and starts no timer.
void DotSend::RvShow(std::string_view location, std::string_view unitId, std::string_view network) {
    ClickIndexes::Instance().rvClickIndex = 0;
    AdShow(location, "rv", unitId, network);
    DotManager& dot = DotManager::Instance();
    dot.UserAdd("latest_total_rv", 1);
    dot.sendAfEvent(AfEventType::RV, 1);
    DebugUtils::Log("广告-RV", "(ShowRewardedAd) <ad_rv_show> -> adUnitId: " + S(unitId), "cyan");
}
