/*
 * Answers from one process-wide atomic setting, and from the environment while that is unset.
 */
#include "platform/net/Reachability.h"

#include <atomic>
#include <cstdlib>
#include <string_view>

namespace platform {
namespace {

enum Setting : int { kUnset, kOffline, kOnline };

std::atomic<int>& TheSetting() {
    static std::atomic<int> setting{kUnset};
    return setting;
}

}  // namespace

bool Reachability::IsReachable() {
    const int setting = TheSetting().load();
    if (setting != kUnset) return setting == kOnline;
    // Read anew on each call. Only the exact text "1" means offline; "0" or "true" still count as
    // online.
    const char* offline = std::getenv("BUBBLES_OFFLINE");
    return offline == nullptr || std::string_view(offline) != "1";
}

void Reachability::Set(std::optional<bool> reachable) {
    TheSetting().store(!reachable ? kUnset : (*reachable ? kOnline : kOffline));
}

}  // namespace platform
