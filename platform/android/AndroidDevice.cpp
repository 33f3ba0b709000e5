#include "platform/android/AndroidDevice.h"

#include <memory>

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
    : settings_(std::move(options.settings)),
      toasts_(ToastClock),
      restarter_(std::move(options.launcher)),
      advertisingId_(std::move(options.dataFolder)),
      links_(std::move(options.linkOpener)) {
    if (Engine::HasCurrent()) {
        engine_ = &Engine::Current();
        engine_->Attach(this);
    }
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
        auto device = std::make_shared<AndroidDevice>(std::move(options));
        engine.Detach(device.get());  // owned by the engine, not attached to it
        device->engine_ = nullptr;
        slot = std::move(device);
    }
    return *static_cast<AndroidDevice*>(slot.get());
}

}  // namespace platform
