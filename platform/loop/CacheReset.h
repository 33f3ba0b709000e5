#pragma once

#include <functional>

namespace platform {

// Game-level caches that outlive an engine (configuration tables, singletons) register a reset here;
// a new engine made while no other is alive runs every reset once, so it starts as a fresh process would.
// A cache registers again when it fills again.
void RegisterCacheReset(std::function<void()> reset);

}  // namespace platform
