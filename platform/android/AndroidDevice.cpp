#include "platform/android/AndroidDevice.h"

#include <memory>

#include "platform/android/ToastOverlay.h"
#include "platform/loop/Engine.h"

namespace platform {
namespace {

// Toasts keep unscaled game time, so they leave the screen on the virtual clock too and also
// while the game's time is stopped.
double ToastClock() {
    return Engine::HasCurrent() ? Engine::Current().time().unscaledTime() : 0.0;
}

}  // namespace

AndroidDevice::AndroidDevice(AndroidDeviceOptions options)
    : AndroidDevice(std::move(options), Engine::HasCurrent() ? &Engine::Current() : nullptr) {}

AndroidDevice::AndroidDevice(AndroidDeviceOptions options, OwnedByEngine)
    : AndroidDevice(std::move(options), nullptr) {}

AndroidDevice::AndroidDevice(AndroidDeviceOptions options, Engine* attachTo)
    : settings_(std::move(options.settings)),
      toasts_(ToastClock),
      restarter_(std::move(options.launcher)),
      advertisingId_(std::move(options.dataFolder)),
      links_(std::move(options.linkOpener)),
      engine_(attachTo) {
    if (engine_) engine_->Attach(this);
    // The system draws its toasts over the app; the overlay is made with the first one.
    toasts_.AddListener(kUnbound, [](const Toast&) {
        if (Engine::HasCurrent()) ToastOverlay::For(Engine::Current());
    });
}

AndroidDevice::~AndroidDevice() {
    if (engine_) engine_->Detach(this);
}

AndroidDevice& AndroidDevice::Current() {
    Engine& engine = Engine::Current();
    if (AndroidDevice* device = engine.Attached<AndroidDevice>()) return *device;
    // Each engine gets a default device of its own, kept in its data folder and freed with it.
    std::shared_ptr<void>& slot = engine.ServiceSlot<AndroidDevice>();
    if (!slot) {
        AndroidDeviceOptions options;
        options.dataFolder = engine.dataDir();
        slot = std::make_shared<AndroidDevice>(std::move(options), OwnedByEngine{});
    }
    return *static_cast<AndroidDevice*>(slot.get());
}

}  // namespace platform
