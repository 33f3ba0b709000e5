#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/Json.h"
#include "platform/loop/Engine.h"
#include "platform/sdk/SdkJournal.h"
#include "platform/sdk/SdkResult.h"
#include "platform/sdk/SdkStateFile.h"

namespace platform {

// The desktop stand-in for the analytics service's client: instances started per project app id
// (the first is the default one), events with properties, super properties, timed events, first-only
// events, user properties (set, set once, add), the automatic events, and the device and distinct ids.
// Every call it accepts goes to its journal in the data folder; what its server would hold of the
// user (user properties, first-only events, ids) is kept across runs. The app id is checked and never
// journaled or logged. A call on an instance that was never started is refused with a warning.
// Main thread only.
class AnalyticsService {
  public:
    static constexpr std::string_view kJournalFile = "analytics_journal.jsonl";
    static constexpr std::string_view kStateFile = "analytics_state.json";
    static constexpr Stage kStage = Stage::FrameEnd;

    // The automatic events, combined as flags.
    enum AutoTrackEvents : int { AppStart = 1, AppEnd = 2, AppCrash = 16, AppInstall = 32, All = 51 };

    struct StartSettings {
        std::string appId;
        std::string serverUrl;
    };
    // What the client reports of the device (its "#" preset properties); tests may change it.
    struct DeviceInfo {
        std::string osVersion;
        std::string deviceModel = "Desktop";
        int screenWidth = 1080;
        int screenHeight = 2340;
    };

    // The service of the current engine.
    static AnalyticsService& Current();
    explicit AnalyticsService(Engine& engine);
    void RunStage() {}

    // Echoes every accepted call to the platform log.
    void EnableLog(bool on) { log_ = on; }
    SdkResult Start(const StartSettings& settings);
    // The account id under which the instance's later events go.
    SdkResult Login(std::string_view accountId, std::string_view appId);
    SdkResult EnableAutoTrack(int events, const Json& properties, std::string_view appId);
    // The event carries the super properties, then the time since its TimeEvent as "#duration" (seconds),
    // then its own properties; later keys win.
    SdkResult Track(std::string_view name, const Json& properties, std::string_view appId);
    // The server keeps only the first event of each name per device (default instance).
    SdkResult TrackFirst(std::string_view name, const Json& properties);
    SdkResult TimeEvent(std::string_view name, std::string_view appId);
    // Replaces the super properties.
    SdkResult SetSuperProperties(const Json& properties, std::string_view appId);
    // User properties of the default instance: set, set where not yet set, add to numbers.
    SdkResult UserSet(const Json& properties);
    SdkResult UserSetOnce(const Json& properties);
    SdkResult UserAdd(const Json& properties);
    SdkResult Flush();

    // Made on first use and kept for the device.
    std::string GetDeviceId();
    std::string GetDistinctId();
    DeviceInfo& device() { return device_; }
    std::string NetworkType() const;  // "WIFI", or "NULL" without a network
    std::string SystemLanguage() const;

    // What the server holds: the user properties, and the journal of every accepted call.
    Json UserProperties() const;
    std::vector<Json> Journal() const { return journal_.Read(); }
    // Scripting: from now on every call fails with `error` without effect; "" ends it.
    void FailCalls(std::string error) { failure_ = std::move(error); }

  private:
    struct Instance {
        std::string accountId;
        Json superProperties = Json::object();
        std::map<std::string, double, std::less<>> timers;  // event name -> start, in seconds
    };

    // The instance of `appId` ("" means the default one); null (with the refusal) when none was started.
    Instance* Find(std::string_view appId, std::string_view call, SdkResult& refusal);
    SdkResult Refuse(std::string_view call) const;
    SdkResult ChangeUser(std::string_view call, const Json& properties);
    void Accept(Json entry);
    std::string KeptId(const char* field, std::string (*make)());

    Engine& engine_;
    SdkJournal journal_;
    SdkStateFile stateFile_;
    Json state_;
    std::map<std::string, Instance, std::less<>> instances_;
    std::string defaultAppId_;
    DeviceInfo device_;
    std::string failure_;
    bool log_ = false;
};

}  // namespace platform
