/*
 * Sends each event to the attribution service, the analytics service and Firebase as its type
 * asks, turning the loosely typed values into texts for the first and JSON for the second.
 * Immediate, once-only and backend-named events meet in _sendEvent, which picks the Send methods.
 * SendTga rebuilds the super properties from device, player and settings data before it tracks, so
 * those getters run for every analytics event. sendAfEvent takes a longer way: it posts to the
 * backend, and the names in the reply come back through _sendEvent. The two ids are fetched on
 * first use and then kept.
 */
#include "data/analytics/DotManager.h"

#include <cctype>

#include "data/analytics/DotValue.h"
#include "data/analytics/FirebaseUtils.h"
#include "data/backend/CommHttpManager.h"
#include "data/backend/Config.h"
#include "data/player/DataManager.h"
#include "framework/core/DebugUtils.h"
#include "framework/core/GlobalHandler.h"
#include "framework/core/IEnumerableUtil.h"
#include "framework/core/ProfileMgr.h"
#include "framework/text/LanguageManager.h"
#include "platform/core/Log.h"
#include "platform/data/PreferenceStore.h"
#include "platform/loop/Engine.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/AttributionService.h"

namespace {

// Entries are assigned by key, so a key given twice keeps its last value here, while SendAf passes
// both entries on.
platform::Json ToJson(const DotManager::EventValues& values) {
    platform::Json json = platform::Json::object();
    for (const auto& [key, value] : values) json[key] = DotValue::ToJson(value);
    return json;
}

// Returns a reference, either into the caller's optional or to a static empty list. The optional
// must outlive the use of the result, so do not pass a temporary and keep the reference.
const DotManager::EventValues& ValuesOrNone(const std::optional<DotManager::EventValues>& values) {
    static const DotManager::EventValues none;
    return values ? *values : none;
}

// name + "----" + the entries as "[key, value]" joined by ">>>>", or the name alone without values.
std::string EventLine(std::string_view name, const DotManager::EventValues* values) {
    if (!values) return std::string(name);
    std::vector<std::any> entries;
    for (const auto& [key, value] : *values)
        entries.emplace_back("[" + key + ", " + DotValue::ToText(value).value_or("") + "]");
    return std::string(name) + "----" + IEnumerableUtil::ListToString(&entries);
}

// The result ends here as a log warning; callers of the user property methods are not told that a
// call failed.
void ReportUserFailure(std::string_view tag, const platform::SdkResult& result) {
    if (!result.ok()) platform::Log::Warning(std::string(tag) + " " + result.error);
}

}  // namespace

const std::string& DotManager::TGA_APPID() {
    return Config::Current().tgaAppId;
}

void DotManager::sendEvent(std::string_view name, DottingType type,
                           const std::optional<EventValues>& eventValues,
                           const std::optional<FirebaseParameters>& parameters) {
    _sendEvent(name, type, eventValues, parameters);
}

void DotManager::sendEventOnce(std::string_view name, DottingType type,
                               const std::optional<EventValues>& eventValues,
                               const std::optional<FirebaseParameters>& parameters) {
    // The guard holds the name but not the type: once "level_60" has gone out as Af, a later
    // once-only call for "level_60" with another type sends nothing.
    const std::string key = std::string(kOnceKeyPrefix) + std::string(name);
    if (platform::Engine::Current().preferences().HasKey(key)) return;
    ProfileMgr::SaveString(key, key);
    // The lambda runs after this call has returned, so it owns a copy of the name, whose view may
    // be gone by then, and copies of the values and parameters.
    GlobalHandler::Instance().DelayFrame([name = std::string(name), type, eventValues, parameters] {
        Instance()._sendEvent(name, type, eventValues, parameters);
    });
}

void DotManager::_sendEvent(std::string_view name, DottingType type,
                            const std::optional<EventValues>& eventValues,
                            const std::optional<FirebaseParameters>& parameters) {
    // The two payloads never mix: eventValues reach only the attribution and analytics services,
    // parameters only Firebase. An event of type None with values but no parameters therefore
    // arrives at Firebase as a bare name. Type Facebook sends nothing.
    switch (type) {
        case DottingType::None:
            SendAf(name, eventValues);
            SendTga(name, eventValues);
            SendFirebase(name, parameters);
            return;
        case DottingType::Af:
            return SendAf(name, eventValues);
        case DottingType::Tga:
            return SendTga(name, eventValues);
        case DottingType::Firebase:
            return SendFirebase(name, parameters);
        case DottingType::Facebook:
            return;
    }
}

void DotManager::SendAf(std::string_view name, const std::optional<EventValues>& eventValues) {
    // The line is made only for a log that is on: an event is sent on every shot.
    if (DebugUtils::isOpenLog())
        DebugUtils::Log("[DotManager] Af sendEvent", EventLine(name, eventValues ? &*eventValues : nullptr),
                        "yellow");
    std::vector<std::pair<std::string, std::string>> texts;
    for (const auto& [key, value] : ValuesOrNone(eventValues)) {
        if (key.empty()) continue;
        // Unlike in the log line, where an absent value shows as empty text, the entry is left out
        // of what is sent.
        if (std::optional<std::string> text = DotValue::ToText(value))
            texts.emplace_back(key, std::move(*text));
    }
    platform::AttributionService::Current().SendEvent(name, texts);
}

void DotManager::SendTga(std::string_view name, const std::optional<EventValues>& eventValues) {
    const EventValues& values = ValuesOrNone(eventValues);
    if (DebugUtils::isOpenLog())
        DebugUtils::Log("[DotManager] TGA sendEvent", EventLine(name, &values), "yellow");
    // Must come before Track, so that the event carries the coins, level and network state of this
    // moment and not those of the previous event.
    supportPublicProperties();
    platform::AnalyticsService::Current().Track(name, ToJson(values), TGA_APPID());
}

void DotManager::SendFirebase(std::string_view name, const std::optional<FirebaseParameters>& parameters) {
    // The event is dropped, not queued: nothing here sends it again once Firebase is up.
    if (!FirebaseUtils::FirebaseApp()) return;
    platform::FirebaseServices& firebase = platform::FirebaseServices::Current();
    // Absent and empty are different cases: an empty list still takes the overload with
    // parameters, as the events named by the backend do.
    if (parameters) {
        firebase.LogEvent(name, *parameters);
    } else {
        firebase.LogEvent(name);
    }
}

void DotManager::TimeEvent(std::string_view name) {
    platform::AnalyticsService::Current().TimeEvent(name, TGA_APPID());
}

// The single-value forms wrap their pair in a one-entry list, so conversion and failure logging
// live in the list overload alone.
void DotManager::UserSet(std::string_view key, std::any value) {
    UserSet(EventValues{{std::string(key), std::move(value)}});
}

void DotManager::UserSet(const EventValues& values) {
    ReportUserFailure("UserSet :", platform::AnalyticsService::Current().UserSet(ToJson(values)));
}

void DotManager::UserSetOnce(std::string_view key, std::any value) {
    UserSetOnce(EventValues{{std::string(key), std::move(value)}});
}

void DotManager::UserSetOnce(const EventValues& values) {
    ReportUserFailure("userSetOnce :", platform::AnalyticsService::Current().UserSetOnce(ToJson(values)));
}

void DotManager::UserAdd(std::string_view key, std::any value) {
    UserAdd(EventValues{{std::string(key), std::move(value)}});
}

void DotManager::UserAdd(const EventValues& values) {
    ReportUserFailure("UserAdd :", platform::AnalyticsService::Current().UserAdd(ToJson(values)));
}

void DotManager::sendAfEvent(AfEventType type, double value) {
    // Both entries travel as doubles, hence the cast of the level. For a rewarded show at level 12
    // the list is {"rv", 1} and {"level", 12}.
    std::vector<EventData> list = {
        {AfEventKey(type), value},
        {"level", static_cast<double>(CommHttpManager::GetUserInfo().CurrentLevel)},
    };
    CommHttpManager::AfEvent(std::move(list), [](bool success, const std::string& message,
                                                 std::optional<AfEventResponse> response) {
        DebugUtils::Log("[DotManager] sendAfEvent",
                        message + " " + (response ? platform::ToJsonText(*response) : "null"), "white");
        // A reply can be flagged as successful and still carry no body, so both are checked before
        // the names are read.
        if (!success || !response) return;
        // These events go straight to _sendEvent, without the once-only guard, so a name that
        // comes in two replies is sent twice. They carry no values, and they do not return to the
        // backend, so a reply cannot start a loop.
        for (const std::string& name : response->event_name)
            Instance()._sendEvent(name, DottingType::None, std::nullopt, FirebaseParameters{});
    });
}

std::string DotManager::AfEventKey(AfEventType type) {
    // The position in this table is the enum's number, so a new event type needs its key at the
    // same place: coin_cost is 9 and finds the tenth entry.
    static constexpr const char* kKeys[] = {
        "inter",   "rv",    "inter_revenue",    "rv_revenue", "inter_click", "rv_click",
        "session", "level", "coin_cost_number", "coin_cost",  "game_start",  "ad_revenue"};
    // A negative number becomes a huge unsigned index and fails the same bound check as one past
    // the end. Either gives the number as text, so 12 yields "12".
    const auto index = static_cast<std::size_t>(type);
    return index < std::size(kKeys) ? kKeys[index] : std::to_string(static_cast<int>(type));
}

const std::string& DotManager::DeviceId() {
    // Emptiness doubles as the "not read yet" mark: if the service answers with an empty id, the
    // next call asks again. DistinctId works the same way.
    if (deviceId_.empty()) deviceId_ = platform::AnalyticsService::Current().GetDeviceId();
    return deviceId_;
}

const std::string& DotManager::DistinctId() {
    if (distinctId_.empty()) distinctId_ = platform::AnalyticsService::Current().GetDistinctId();
    return distinctId_;
}

platform::Json DotManager::GetSupport() {
    platform::AnalyticsService& analytics = platform::AnalyticsService::Current();
    const std::string& packageName = Config::Current().packageName;
    // Read once and used for both current_level and max_level, so the two are always equal within
    // one set.
    const int currentLevel = CommHttpManager::GetUserInfo().CurrentLevel;
    // Set one by one: a braced list copies every entry twice, and the properties go with each event.
    platform::Json support = platform::Json::object();
    support["#distinct_id"] = DistinctId();
    support["#app_id"] = packageName;
    support["#os_version"] = analytics.device().osVersion;
    support["#device_id"] = DeviceId();
    support["#app_version"] = CommHttpManager::AppVersion();
    support["#bundle_id"] = packageName;
    support["#device_model"] = analytics.device().deviceModel;
    support["#network_type"] = analytics.NetworkType();
    support["#screen_height"] = analytics.device().screenHeight;
    support["#screen_width"] = analytics.device().screenWidth;
    support["#system_language"] = analytics.SystemLanguage();
    support["channel"] = Config::Current().channel;
    support["total_logindays"] = DataManager::LoginDays();
    support["total_logintimes"] = DataManager::LoginCount();
    support["latest_logintime_new"] = DotValue::ToJson(DataManager::LastLoginTime());
    support["regtime"] = DotValue::ToJson(DataManager::RegTime());
    support["network_status"] = platform::Reachability::IsReachable() ? "online" : "offline";
    support["current_level"] = currentLevel;
    support["group"] = DataManager::GroupStr();
    support["current_coin"] = DataManager::GetGold();
    support["max_level"] = currentLevel;
    support["level_version"] = DataManager::HotfixVersion();
    support["cmp_status"] = ProfileMgr::GetBoolean("cmp_status_key", false);
    // Without labels the key is left out altogether; an empty array is never sent.
    if (const std::vector<TagLabelInfo>& labels = DataManager::TagLabelInfos(); !labels.empty()) {
        platform::Json list = platform::Json::array();
        for (const TagLabelInfo& label : labels) list.push_back({{"tag_id", label.id}});
        support["label"] = std::move(list);
    }
    support["music"] = ProfileMgr::MusicState();
    support["sound"] = ProfileMgr::SoundState();
    support["shake"] = ProfileMgr::VibrateState();
    support["current_language"] = LanguageManager::Instance().GetLanguage();
    // For the three payment figures -1 means no value, and the key is then left out. A zero is a
    // real figure and is sent.
    if (const float pay = DataManager::num_pay(); pay != -1) support["num_pay"] = pay;
    if (const int times = DataManager::totalrecharge_times(); times != -1)
        support["totalrecharge_times"] = times;
    if (const int64_t interval = DataManager::latest_paytimeinterval(); interval != -1)
        support["latest_paytimeinterval"] = interval;
    return support;
}

// SendTga calls this for every analytics event, so anything slow added to GetSupport is paid for
// each time.
void DotManager::supportPublicProperties() {
    platform::AnalyticsService::Current().SetSuperProperties(GetSupport(), TGA_APPID());
}
