#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include "platform/loop/Engine.h"
#include "platform/scene/Ref.h"
#include "platform/sdk/SdkJournal.h"

namespace platform {

// One parameter of an analytics event, as the Firebase client takes it.
struct FirebaseParameter {
    std::string name;
    std::variant<std::int64_t, double, std::string> value;
};

// The desktop stand-in for the Firebase clients: the dependency check (completed on a worker thread),
// the default app, analytics events, the crash reporter's user id and push messaging (token and message
// events). Events are accepted only after a check came back available. Everything it is asked goes to
// its journal; a push token never does. Calls may come from any thread; the check's workers are joined
// at frame ends and when the service goes.
class FirebaseServices {
  public:
    static constexpr std::string_view kJournalFile = "firebase_journal.jsonl";
    static constexpr Stage kStage = Stage::FrameEnd;

    enum class DependencyStatus {
        Available,
        UnavailableDisabled,
        UnavailableInvalid,
        UnavailableMissing,
        UnavailablePermission,
        UnavailableUpdaterequired,
        UnavailableUpdating,
        UnavailableOther,
    };
    struct App {
        std::string name = "[DEFAULT]";
    };
    struct Message {
        std::string from;
        std::map<std::string, std::string> data;
    };

    static FirebaseServices& Current();
    explicit FirebaseServices(Engine& engine);
    ~FirebaseServices();
    FirebaseServices(const FirebaseServices&) = delete;
    FirebaseServices& operator=(const FirebaseServices&) = delete;
    void RunStage();

    // The status as the client names it ("Available", "UnavailableMissing", ...).
    static std::string_view NameOf(DependencyStatus status);

    // Checks on a new worker thread and calls `continuation` there with the (scripted) result. The
    // callbacks of this client run off the main thread, where no object's life can be read, so they
    // are unbound: they may reach only into what outlives the client.
    void CheckAndFixDependenciesAsync(Unbound, std::function<void(DependencyStatus)> continuation);
    const App& DefaultInstance() const { return app_; }
    void LogEvent(std::string_view name);
    void LogEvent(std::string_view name, const std::vector<FirebaseParameter>& parameters);
    bool IsCrashlyticsCollectionEnabled() const { return crashlyticsEnabled_; }
    void SetCrashlyticsUserId(std::string_view id);
    // Push messaging: subscribers are called on the thread that delivers.
    void SubscribeTokenReceived(Unbound, std::function<void(const std::string& token)> handler);
    void SubscribeMessageReceived(Unbound, std::function<void(const Message& message)> handler);

    // Scripting: the result of the following checks (Available by default).
    void ScriptDependencyStatus(DependencyStatus status) { scripted_ = status; }
    void SetCrashlyticsCollectionEnabled(bool on) { crashlyticsEnabled_ = on; }
    void DeliverToken(const std::string& token);
    void DeliverMessage(const Message& message);
    std::vector<Json> Journal() const { return journal_.Read(); }

  private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    SdkJournal journal_;
    const App app_;
    std::atomic<DependencyStatus> scripted_{DependencyStatus::Available};
    std::atomic<bool> available_{false};
    std::atomic<bool> crashlyticsEnabled_{true};
    std::mutex mutex_;  // guards the subscribers and the workers
    std::vector<std::function<void(const std::string&)>> tokenHandlers_;
    std::vector<std::function<void(const Message&)>> messageHandlers_;
    std::vector<Worker> workers_;
};

}  // namespace platform
