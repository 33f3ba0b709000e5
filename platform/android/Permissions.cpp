#include "platform/android/Permissions.h"

#include "platform/core/Log.h"

namespace platform {

void Permissions::SetGranted(std::string_view name, bool granted) {
    if (granted) {
        granted_.emplace(name);
        return;
    }
    if (const auto it = granted_.find(name); it != granted_.end()) granted_.erase(it);
}

void Permissions::Request(std::string_view name, const Callbacks& callbacks) {
    const std::string permission(name);
    requests_.push_back(permission);
    Log::Info("permission request: " + permission);
    switch (answer_) {
        case PermissionAnswer::Granted:
            granted_.insert(permission);
            if (callbacks.granted) callbacks.granted(permission);
            return;
        case PermissionAnswer::Denied:
            if (callbacks.denied) callbacks.denied(permission);
            return;
        case PermissionAnswer::DeniedAndDontAskAgain:
            if (callbacks.deniedAndDontAskAgain) callbacks.deniedAndDontAskAgain(permission);
            return;
    }
}

}  // namespace platform
