#include "framework/device/AndroidManager.h"

#include <exception>
#include <string>

#include "platform/android/AndroidDevice.h"
#include "platform/core/Log.h"

void AndroidManager::ShowToast(std::string_view str) {
    // The system bridge may fail (on the desktop: a toast view that cannot draw); a toast is never
    // worth stopping the game for.
    try {
        platform::AndroidDevice::Current().toasts().Show(std::string(str));
    } catch (const std::exception& error) {
        platform::Log::Error(std::string("ShowToast error:") + error.what());
    }
}

std::string AndroidManager::GetLocalLanguage() {
    return platform::AndroidDevice::Current().settings().language;
}

int AndroidManager::GetSdkInt() {
    return platform::AndroidDevice::Current().settings().apiLevel;
}
