#include "framework/device/AndroidManager.h"

#include "platform/android/AndroidDevice.h"

void AndroidManager::ShowToast(std::string_view str) {
    platform::AndroidDevice::Current().toasts().Show(std::string(str));
}

std::string AndroidManager::GetLocalLanguage() {
    return platform::AndroidDevice::Current().settings().language;
}

int AndroidManager::GetSdkInt() {
    return platform::AndroidDevice::Current().settings().apiLevel;
}
