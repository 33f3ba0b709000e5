#include "framework/core/Singleton.h"

#include <vector>

namespace {

std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}

}  // namespace

void RegisterSingletonReset(void (*reset)()) {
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
