/*
 * Decides when the Android notification permission is worth explaining, asks for it, and reports
 * the answer to the log and to analytics. IsNeedPrompt and SetPrompt share one saved key, so once
 * SetPrompt has run the explanation is no longer due. RequestUserPermission does not look at that
 * key; its three callbacks hand the outcome to Answered.
 */
#include "shell/NotifyManager.h"

#include <string>

#include "data/analytics/DotManager.h"
#include "data/player/DataManager.h"
#include "framework/core/DebugUtils.h"
#include "framework/core/ProfileMgr.h"
#include "framework/device/AndroidManager.h"
#include "platform/android/AndroidDevice.h"
#include "platform/data/PreferenceStore.h"
#include "platform/loop/Engine.h"

namespace {

// The first Android version with a runtime notification permission is API 33.
constexpr int kLastApiWithoutPermission = 32;

bool IsGranted() {
    return platform::AndroidDevice::Current().permissions().IsGranted(NotifyManager::kPermission);
}

// A null `userProperty` leaves the user property as it was, while the log line and the click event
// still go out.
void Answered(const char* logText, const char* result, const char* userProperty, const std::string& name) {
    DebugUtils::Log("NotifyManager", std::string(logText) + name);
    if (userProperty) DotManager::Instance().UserSet("user_post_notify", std::string(userProperty));
    DotManager::Instance().sendEvent("post_notify_click", DottingType::Tga,
                                     DotManager::EventValues{{"post_notify_result", std::string(result)}});
}

}  // namespace

// Only the presence of the key counts, not its value. With a remote `notify` of 5 on API 33, level
// 4 is not due and level 5 is, as long as nothing is granted or saved.
bool NotifyManager::IsNeedPrompt(int level) const {
    return AndroidManager::GetSdkInt() > kLastApiWithoutPermission &&
           level >= DataManager::CommConfig().notify && !IsGranted() &&
           !platform::Engine::Current().preferences().HasKey(_saveKey);
}

void NotifyManager::SetPrompt() {
    ProfileMgr::SaveInt(_saveKey, 1);
}

void NotifyManager::RequestUserPermission() {
    const int api = AndroidManager::GetSdkInt();
    if (api > kLastApiWithoutPermission && !IsGranted()) {
        platform::Permissions::Callbacks callbacks;
        callbacks.granted = [](const std::string& name) {
            Answered("NotifyManager 授权成功 = ", "授权成功", "open", name);
        };
        callbacks.denied = [](const std::string& name) {
            Answered("NotifyManager 没有权限 = ", "没有权限", "close", name);
        };
        callbacks.deniedAndDontAskAgain = [](const std::string& name) {
            Answered("NotifyManager 权限被拒绝且不再询问 = ", "权限被拒绝且不再询问", nullptr, name);
        };
        // The request is bound to no object: the callbacks capture nothing, so they stay valid
        // whenever the answer comes.
        platform::AndroidDevice::Current().permissions().Request(kPermission, platform::kUnbound, callbacks);
        DotManager::Instance().sendEvent("post_notify", DottingType::Tga);
        DebugUtils::Log("NotifyManager", "通知权限 = " + std::string(IsGranted() ? "True" : "False"));
    }
    DebugUtils::Log("NotifyManager", "getSdkInt = " + std::to_string(api));
}
