#pragma once

#include <string>

#include "platform/sdk/FirebaseServices.h"

// Starts Firebase: the dependency check completes on a worker thread, and its continuation (the app
// object, the replay of this run's start-up events, the crash-report user id and the push handlers)
// is handed to the main thread, so it runs wholly before or wholly after the start-up bookkeeping.
// A failed check leaves Firebase off for the run. The state lives for the run.
class FirebaseUtils {
  public:
    FirebaseUtils() = delete;

    // The app object; null until the check came back available. Main thread.
    static const platform::FirebaseServices::App* FirebaseApp();
    static void InitializeFirebase();
    // The crash reporter's user id: the analytics device id, when collection is on.
    static void CrashlyticsInit();
    // Push messaging: the token is neither logged nor kept.
    static void OnTokenReceived(const std::string& token);
    static void OnMessageReceived(const platform::FirebaseServices::Message& message);
};
