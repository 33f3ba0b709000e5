#pragma once

#include <optional>

namespace platform {

// Whether the network counts as reachable: yes, unless the environment has BUBBLES_OFFLINE=1 or a
// setting says otherwise.
class Reachability {
  public:
    static bool IsReachable();
    // A setting that takes precedence over the environment; nullopt hands the say back to it.
    static void Set(std::optional<bool> reachable);
};

}  // namespace platform
