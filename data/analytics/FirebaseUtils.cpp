/*
 * Brings Firebase up in two steps that share one heap record. InitializeFirebase registers a wait
 * on the record's flag and then starts the dependency check; the check's callback stores the
 * status and raises the flag. The waiting continuation passes the status to OnDependencies, which
 * either stops with a warning or keeps the app pointer and runs the steps that depend on it.
 */
#include "data/analytics/FirebaseUtils.h"

#include <memory>

#include "data/analytics/DotManager.h"
#include "data/player/DataManager.h"
#include "framework/core/GlobalHandler.h"
#include "framework/core/Singleton.h"
#include "platform/core/Log.h"

namespace {

using Status = platform::FirebaseServices::DependencyStatus;

struct FirebaseState : Singleton<FirebaseState> {
    const platform::FirebaseServices::App* app = nullptr;
};

// The worker's result: written before the flag is set, read on the main thread once it is seen.
struct DependencyCheck {
    GlobalHandler::SycCheckCondition done;
    Status status = Status::UnavailableOther;
};

void OnDependencies(Status status) {
    platform::FirebaseServices& firebase = platform::FirebaseServices::Current();
    if (status != Status::Available) {
        platform::Log::Warning("Could not resolve all Firebase dependencies: " +
                               std::string(platform::FirebaseServices::NameOf(status)));
        // Leaving here keeps the app pointer null, replays no session and subscribes no push
        // handler.
        return;
    }
    // Stored before the calls below, so whatever they run already gets the app from FirebaseApp().
    FirebaseState::Instance().app = &firebase.DefaultInstance();
    DataManager::SendSession();
    FirebaseUtils::CrashlyticsInit();
    firebase.SubscribeTokenReceived(platform::kUnbound, FirebaseUtils::OnTokenReceived);
    firebase.SubscribeMessageReceived(platform::kUnbound, FirebaseUtils::OnMessageReceived);
}

}  // namespace

const platform::FirebaseServices::App* FirebaseUtils::FirebaseApp() {
    return FirebaseState::Instance().app;
}

void FirebaseUtils::InitializeFirebase() {
    auto check = std::make_shared<DependencyCheck>();
    // The pointer handed over addresses only the flag but shares ownership of the whole record, so
    // the flag stays valid for as long as the waiter holds it.
    GlobalHandler::Instance().WaitTask(
        std::shared_ptr<const GlobalHandler::SycCheckCondition>(check, &check->done),
        [check] { OnDependencies(check->status); });
    platform::FirebaseServices::Current().CheckAndFixDependenciesAsync(platform::kUnbound,
                                                                       [check](Status status) {
                                                                           check->status = status;
                                                                           // Raised last: if the flag came first, the
                                                                           // continuation could read the default
                                                                           // UnavailableOther and give up on a good check.
                                                                           check->done.SetFinish();
                                                                       });
}

void FirebaseUtils::CrashlyticsInit() {
    platform::FirebaseServices& firebase = platform::FirebaseServices::Current();
    if (firebase.IsCrashlyticsCollectionEnabled())
        firebase.SetCrashlyticsUserId(DotManager::Instance().DeviceId());
}

void FirebaseUtils::OnTokenReceived(const std::string& /*token*/) {
    platform::Log::Info("Received Registration Token: ");
}

// Logs the sender alone; the rest of the message is not used.
void FirebaseUtils::OnMessageReceived(const platform::FirebaseServices::Message& message) {
    platform::Log::Info("Received a new message from: " + message.from);
}
