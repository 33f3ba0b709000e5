#include "framework/core/Singleton.h"

#include <vector>

#include "platform/loop/CacheReset.h"

namespace {

std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}

}  // namespace

void RegisterSingletonReset(void (*reset)()) {
    if (Resets().empty()) platform::RegisterCacheReset(ResetSingletons);
    Resets().push_back(reset);
}

void ResetSingletons() {
    auto& resets = Resets();
    // A destructor may touch another singleton and register it again; keep going until none is left.
    while (!resets.empty()) {
        const auto reset = resets.back();
        resets.pop_back();
        reset();
    }
}
