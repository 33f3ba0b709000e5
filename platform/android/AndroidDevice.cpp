#include "platform/android/AndroidDevice.h"

#include <memory>

#include "platform/loop/Engine.h"

namespace platform {
namespace {

AndroidDevice* g_current = nullptr;

// Toasts keep unscaled game time, so they leave the screen on the virtual clock too and also
// while the game's time is stopped.
double ToastClock() {
    return Engine::HasCurrent() ? Engine::Current().time().unscaledTime() : 0.0;
}

}  // namespace

AndroidDevice::AndroidDevice(AndroidDeviceOptions options)
    : settings_(std::move(options.settings)),
      toasts_(ToastClock),
      restarter_(std::move(options.launcher)),
      advertisingId_(std::move(options.dataFolder)),
      links_(std::move(options.linkOpener)),
      previous_(g_current) {
    g_current = this;
}

AndroidDevice::~AndroidDevice() {
    g_current = previous_;
}

AndroidDevice& AndroidDevice::Current() {
    if (g_current) return *g_current;
    static std::unique_ptr<AndroidDevice> fallback;
    if (!fallback) {
        AndroidDeviceOptions options;
        if (Engine::HasCurrent()) options.dataFolder = Engine::Current().dataDir();
        fallback = std::make_unique<AndroidDevice>(std::move(options));
    }
    return *fallback;
}

}  // namespace platform
