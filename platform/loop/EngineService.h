#pragma once

#include <memory>
#include <unordered_map>

#include "platform/loop/Engine.h"

namespace platform {

// The per-engine part of a module that plugs into the frame through one stage hook (tweens, physics,
// audio): made on first use, owned by its hook and so freed with the engine, after the scene is cleared.
// T needs a constructor T(Engine&), `static constexpr Stage kStage` and `void RunStage()`.
template <class T>
T& ServiceOf(Engine& engine) {
    static std::unordered_map<const Engine*, std::weak_ptr<T>> services;
    if (const std::shared_ptr<T> live = services[&engine].lock()) return *live;
    std::erase_if(services, [](const auto& entry) { return entry.second.expired(); });
    auto made = std::make_shared<T>(engine);
    services[&engine] = made;
    engine.AddStageHook(T::kStage, [made] { made->RunStage(); });
    return *made;
}

}  // namespace platform
