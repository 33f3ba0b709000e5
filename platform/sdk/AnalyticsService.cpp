/*
 * Records analytics calls in a journal, separately tracking the app ids that were started. Start
 * must come first: the tracking and user calls go through Find, which picks the instance or
 * supplies the refusal they return. Accounts, super properties and timers belong to one instance
 * and live in memory, while user properties, first events and the two ids are shared by the
 * instances and saved in the state file. Accepted calls end in Accept; an empty SdkResult means
 * success.
 */
#include "platform/sdk/AnalyticsService.h"

#include <sys/utsname.h>

#include "platform/android/AndroidDevice.h"
#include "platform/core/Log.h"
#include "platform/loop/EngineService.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/SdkIds.h"

namespace platform {
namespace {

// Gives an empty string when uname fails.
std::string KernelRelease() {
    utsname name{};
    return uname(&name) == 0 ? name.release : "";
}

std::string MakeDeviceId() {
    return RandomHex(16);
}

}  // namespace

AnalyticsService& AnalyticsService::Current() {
    return ServiceOf<AnalyticsService>(Engine::Current());
}

// state_ loads through stateFile_, so the class must keep stateFile_ declared first.
AnalyticsService::AnalyticsService(Engine& engine)
    : engine_(engine),
      journal_(engine.dataDir() / kJournalFile),
      stateFile_(engine.dataDir() / kStateFile),
      state_(stateFile_.Load()) {
    device_.osVersion = KernelRelease();
}

SdkResult AnalyticsService::Start(const StartSettings& settings) {
    if (!failure_.empty()) return {failure_};
    if (settings.appId.empty()) {
        Log::Error("Analytics: start without a project app id is refused");
        return {"no app id"};
    }
    // Starting the same app id again succeeds but changes and journals nothing, so its account and
    // timers survive.
    if (instances_.contains(settings.appId)) return {};
    instances_.emplace(settings.appId, Instance{});
    // The first app id started serves the calls that name none; later starts do not replace it.
    if (defaultAppId_.empty()) defaultAppId_ = settings.appId;
    // The instance number is the count after insertion: 1 for the first app id, 2 for the second.
    Accept({{"call", "start"}, {"server_url", settings.serverUrl}, {"instance", instances_.size()}});
    return {};
}

SdkResult AnalyticsService::Login(std::string_view accountId, std::string_view appId) {
    SdkResult result;
    Instance* instance = Find(appId, "login", result);
    if (!instance) return result;
    // Kept on the instance so that its later Track entries carry the account.
    instance->accountId = accountId;
    Accept({{"call", "login"}, {"account_id", accountId}});
    return {};
}

SdkResult AnalyticsService::EnableAutoTrack(int events, const Json& properties, std::string_view appId) {
    SdkResult result;
    if (!Find(appId, "enable_auto_track", result)) return result;
    Accept({{"call", "enable_auto_track"}, {"events", events}, {"properties", properties}});
    return {};
}

// Properties are layered, later ones winning: super properties, then the timer's duration, then
// the event's own. A super property level 1 and an event's level 2 send level 2.
SdkResult AnalyticsService::Track(std::string_view name, const Json& properties, std::string_view appId) {
    SdkResult result;
    Instance* instance = Find(appId, "track", result);
    if (!instance) return result;
    Json sent = instance->superProperties;
    if (const auto timer = instance->timers.find(name); timer != instance->timers.end()) {
        // An event timed at 10 s and tracked at 12.5 s gets 2.5. The timer is used up, so the next
        // event of that name has no duration unless TimeEvent runs again.
        sent["#duration"] = engine_.time().realtimeSinceStartup() - timer->second;
        instance->timers.erase(timer);
    }
    if (properties.is_object()) sent.update(properties);
    Accept({{"call", "track"},
            {"name", name},
            {"account_id", instance->accountId},
            {"distinct_id", GetDistinctId()},
            {"properties", sent}});
    return {};
}

// A repeated name still succeeds and is journaled, with "kept" false. Names are remembered in the
// state file, so "first" holds across runs, not just within one.
SdkResult AnalyticsService::TrackFirst(std::string_view name, const Json& properties) {
    SdkResult result;
    if (!Find({}, "track_first", result)) return result;
    Json& kept = state_["first_events"];
    // A missing or mistyped list starts over as an empty array.
    if (!kept.is_array()) kept = Json::array();
    const bool first = std::find(kept.begin(), kept.end(), Json(name)) == kept.end();
    if (first) {
        kept.push_back(name);
        stateFile_.Save(state_);
    }
    Accept({{"call", "track_first"}, {"name", name}, {"properties", properties}, {"kept", first}});
    return {};
}

SdkResult AnalyticsService::TimeEvent(std::string_view name, std::string_view appId) {
    SdkResult result;
    Instance* instance = Find(appId, "time_event", result);
    if (!instance) return result;
    // Timing a name again before it is tracked restarts its clock.
    instance->timers.insert_or_assign(std::string(name), engine_.time().realtimeSinceStartup());
    Accept({{"call", "time_event"}, {"name", name}});
    return {};
}

SdkResult AnalyticsService::SetSuperProperties(const Json& properties, std::string_view appId) {
    SdkResult result;
    Instance* instance = Find(appId, "set_super_properties", result);
    if (!instance) return result;
    // Replaces the whole set without merging; anything but an object clears it.
    instance->superProperties = properties.is_object() ? properties : Json::object();
    Accept({{"call", "set_super_properties"}, {"properties", instance->superProperties}});
    return {};
}

SdkResult AnalyticsService::UserSet(const Json& properties) {
    return ChangeUser("user_set", properties);
}

SdkResult AnalyticsService::UserSetOnce(const Json& properties) {
    return ChangeUser("user_set_once", properties);
}

SdkResult AnalyticsService::UserAdd(const Json& properties) {
    return ChangeUser("user_add", properties);
}

SdkResult AnalyticsService::Flush() {
    SdkResult result;
    if (!Find({}, "flush", result)) return result;
    Accept({{"call", "flush"}});
    return {};
}

std::string AnalyticsService::GetDeviceId() {
    return KeptId("device_id", MakeDeviceId);
}

// Track calls this for its entry, so the first tracked event may create the id and write the state
// file.
std::string AnalyticsService::GetDistinctId() {
    return KeptId("distinct_id", RandomUuid);
}

std::string AnalyticsService::NetworkType() const {
    return Reachability::IsReachable() ? "WIFI" : "NULL";
}

std::string AnalyticsService::SystemLanguage() const {
    return AndroidDevice::Current().settings().language;
}

Json AnalyticsService::UserProperties() const {
    const auto it = state_.find("user");
    return it != state_.end() && it->is_object() ? *it : Json::object();
}

// An empty app id means the default one. Before any start that is empty too and matches nothing,
// as Start refuses empty ids. A stored failure comes before the lookup and refuses even started
// instances.
AnalyticsService::Instance* AnalyticsService::Find(std::string_view appId, std::string_view call,
                                                   SdkResult& refusal) {
    if (!failure_.empty()) {
        refusal = {failure_};
        return nullptr;
    }
    const auto it = instances_.find(appId.empty() ? std::string_view(defaultAppId_) : appId);
    if (it != instances_.end()) return &it->second;
    refusal = Refuse(call);
    return nullptr;
}

SdkResult AnalyticsService::Refuse(std::string_view call) const {
    Log::Warning("Analytics: " + std::string(call) + " refused: no instance was started for that app id");
    return {"not started"};
}

// The call name picks the rule: user_set overwrites, user_set_once skips keys already present,
// user_add sums numbers.
SdkResult AnalyticsService::ChangeUser(std::string_view call, const Json& properties) {
    SdkResult result;
    if (!Find({}, call, result)) return result;
    if (!properties.is_object()) return {"user properties must be an object"};
    // Changes are made on a copy and stored only after the loop, so a user_add refused at its
    // second key leaves the first unchanged as well.
    Json user = UserProperties();
    for (const auto& [key, value] : properties.items()) {
        if (call == "user_set_once" && user.contains(key)) continue;
        if (call != "user_add") {
            user[key] = value;
            continue;
        }
        if (!value.is_number()) return {"user_add takes numbers, not " + key + " = " + value.dump()};
        // A missing or non-numeric value counts as 0: adding 3 to 5 gives 8, adding 3 to a text
        // gives 3.
        const double held = user.contains(key) && user[key].is_number() ? user[key].get<double>() : 0;
        user[key] = held + value.get<double>();
    }
    state_["user"] = user;
    stateFile_.Save(state_);
    Accept({{"call", call}, {"properties", properties}});
    return {};
}

// The journal gets the entry whether or not logging is on; log_ controls only the log line.
void AnalyticsService::Accept(Json entry) {
    if (log_) Log::Info("Analytics: " + DumpJson(entry));
    journal_.Write(entry);
}

// Reuses only a non-empty string. Otherwise it makes an id and saves it before returning, so later
// calls and runs get the same one.
std::string AnalyticsService::KeptId(const char* field, std::string (*make)()) {
    const auto it = state_.find(field);
    if (it != state_.end() && it->is_string() && !it->get<std::string>().empty())
        return it->get<std::string>();
    std::string id = make();
    state_[field] = id;
    stateFile_.Save(state_);
    return id;
}

}  // namespace platform
