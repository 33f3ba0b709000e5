#pragma once

#include <filesystem>
#include <string>

#include "platform/android/AdvertisingId.h"
#include "platform/android/AppRestarter.h"
#include "platform/android/DeviceSettings.h"
#include "platform/android/LinkOpener.h"
#include "platform/android/Permissions.h"
#include "platform/android/ToastQueue.h"

namespace platform {

class Engine;

struct AndroidDeviceOptions {
    DeviceSettings settings = DeviceSettings::FromEnvironment();
    std::filesystem::path dataFolder;  // where the advertising id is kept (empty: no id)
    std::string linkOpener = "xdg-open";
    AppRestarter::Launcher launcher = AppRestarter::ExecSelf;
};

// The desktop stand-in for the Android system the game calls: toasts, device settings, permissions,
// restart through the launch intent, the advertising id and links. Everything it is asked is recorded.
class AndroidDevice {
  public:
    explicit AndroidDevice(AndroidDeviceOptions options = {});
    ~AndroidDevice();
    AndroidDevice(const AndroidDevice&) = delete;
    AndroidDevice& operator=(const AndroidDevice&) = delete;

    // A device made while an engine exists attaches to it. The device the game talks to is the current
    // engine's newest attached one, else the engine's own, made on first use with the defaults and its data
    // folder.
    static AndroidDevice& Current();

    DeviceSettings& settings() { return settings_; }
    ToastQueue& toasts() { return toasts_; }
    Permissions& permissions() { return permissions_; }
    AppRestarter& restarter() { return restarter_; }
    AdvertisingId& advertisingId() { return advertisingId_; }
    LinkOpener& links() { return links_; }

  private:
    DeviceSettings settings_;
    ToastQueue toasts_;
    Permissions permissions_;
    AppRestarter restarter_;
    AdvertisingId advertisingId_;
    LinkOpener links_;
    Engine* engine_ = nullptr;  // the engine it is attached to
};

}  // namespace platform
