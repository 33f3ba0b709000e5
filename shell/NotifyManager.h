#pragma once

#include <string_view>

#include "framework/core/Singleton.h"

// Android's notification permission: whether the explanation before the system request is due, and
// the request itself. The explanation is offered once per installation.
class NotifyManager : public Singleton<NotifyManager> {
  public:
    static constexpr std::string_view _saveKey = "Notiffy_Whether_Prompt";
    static constexpr std::string_view kPermission = "android.permission.POST_NOTIFICATIONS";

    // Due on Android 13 or later, from the remote `notify` level on, while the permission is not
    // granted and the explanation was never offered.
    bool IsNeedPrompt(int level) const;
    // Records that the explanation was offered.
    void SetPrompt();
    // Asks Android for the permission unless it is granted (or the system has no such permission).
    void RequestUserPermission();
};
