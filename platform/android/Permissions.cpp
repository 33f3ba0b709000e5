/*
 * Answers permission requests with a preset reply instead of asking anyone. Both Request overloads
 * lead to Answer, which records the request, updates the granted set on a grant and calls the one
 * callback that matches the reply.
 */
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

void Permissions::Request(std::string_view name, const Living& owner, const Callbacks& callbacks) {
    // Only a raw pointer to the life flag is passed on, which is enough because Answer finishes
    // before this returns.
    Answer(name, owner.Life().get(), callbacks);
}

void Permissions::Request(std::string_view name, Unbound, const Callbacks& callbacks) {
    Answer(name, nullptr, callbacks);
}

void Permissions::Answer(std::string_view name, const LifeFlag* owner, const Callbacks& callbacks) {
    const std::string permission(name);
    requests_.push_back(permission);
    Log::Info("permission request: " + permission);
    const std::function<void(const std::string&)>* callback = nullptr;
    switch (answer_) {
        case PermissionAnswer::Granted:
            // Stored before the callback runs, so IsGranted is already true inside it.
            granted_.insert(permission);
            callback = &callbacks.granted;
            break;
        case PermissionAnswer::Denied:
            callback = &callbacks.denied;
            break;
        case PermissionAnswer::DeniedAndDontAskAgain:
            callback = &callbacks.deniedAndDontAskAgain;
            break;
    }
    // A null owner means unbound, so only a bound request depends on the flag.
    if (callback && *callback && (!owner || owner->alive)) (*callback)(permission);
}

}  // namespace platform
