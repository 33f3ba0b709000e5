/*
 * Both getters read the current device's settings anew at each call; no value is kept here.
 */
#include "framework/audio/AndroidStreamVolume.h"

#include "platform/android/AndroidDevice.h"

int AndroidStreamVolume::GetMaxVolume() const {
    return platform::AndroidDevice::Current().settings().maxMusicVolume;
}

int AndroidStreamVolume::GetCurrentVolume() const {
    return platform::AndroidDevice::Current().settings().musicVolume;
}
