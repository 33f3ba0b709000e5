#pragma once

#include <any>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/analytics/AfEventType.h"
#include "data/analytics/DottingType.h"
#include "framework/core/Singleton.h"
#include "platform/json/Json.h"
#include "platform/sdk/FirebaseServices.h"

// Every analytics event, user property and attribution event of the game. An event goes to the
// services of its DottingType: the attribution service (values as texts, empty keys and absent
// values left out), the analytics service (with its super properties refreshed first) and Firebase
// (dropped until Firebase has started). Once-only events are guarded across runs by the preference
// "DotEventOnce_" + name. Attribution events are relayed through the backend, whose reply names
// further events. Service failures are swallowed; those of user properties are logged. Main thread
// only.
class DotManager : public Singleton<DotManager> {
  public:
    // An event's values in the order given; an absent std::any is an absent value.
    using EventValues = std::vector<std::pair<std::string, std::any>>;
    using FirebaseParameters = std::vector<platform::FirebaseParameter>;

    static constexpr std::string_view kOnceKeyPrefix = "DotEventOnce_";

    // The analytics project's app id, passed with every tracking call: the channel's setting.
    static const std::string& TGA_APPID();

    void sendEvent(std::string_view name, DottingType type = DottingType::None,
                   const std::optional<EventValues>& eventValues = std::nullopt,
                   const std::optional<FirebaseParameters>& parameters = std::nullopt);
    // Sends the event one frame later, unless it was ever sent on this installation; the guard is
    // stored first, so an event lost to a crash in that frame is not sent again.
    void sendEventOnce(std::string_view name, DottingType type = DottingType::None,
                       const std::optional<EventValues>& eventValues = std::nullopt,
                       const std::optional<FirebaseParameters>& parameters = std::nullopt);
    void SendAf(std::string_view name, const std::optional<EventValues>& eventValues);
    void SendTga(std::string_view name, const std::optional<EventValues>& eventValues);
    void SendFirebase(std::string_view name, const std::optional<FirebaseParameters>& parameters);
    // The next analytics event of this name carries the time since.
    void TimeEvent(std::string_view name);

    // Analytics user properties: set, set where not yet set, add to a number.
    void UserSet(std::string_view key, std::any value);
    void UserSet(const EventValues& values);
    void UserSetOnce(std::string_view key, std::any value);
    void UserSetOnce(const EventValues& values);
    void UserAdd(std::string_view key, std::any value);
    void UserAdd(const EventValues& values);

    // Posts {type's key, value} and {"level", the saved model's CurrentLevel} to the backend and sends
    // every event the reply names to all services.
    void sendAfEvent(AfEventType type, double value);
    // "inter", "rv", ... : the name of `type` in lower case.
    static std::string AfEventKey(AfEventType type);

    // The analytics service's ids, read once: the device id is also the backend's device and user id.
    const std::string& DeviceId();
    const std::string& DistinctId();

    // The super properties, in their order.
    platform::Json GetSupport();
    void supportPublicProperties();

  private:
    void _sendEvent(std::string_view name, DottingType type, const std::optional<EventValues>& eventValues,
                    const std::optional<FirebaseParameters>& parameters);

    std::string deviceId_;
    std::string distinctId_;
};
