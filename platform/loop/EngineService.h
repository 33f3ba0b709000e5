#pragma once

#include <memory>

#include "platform/loop/Engine.h"

namespace platform {

// The per-engine part of a module that plugs into the frame through one stage hook (tweens, physics,
// audio): made on first use and owned by its engine, which frees it after its scene is cleared.
// T needs a constructor T(Engine&), `static constexpr Stage kStage` and `void RunStage()`.
template <class T>
T& ServiceOf(Engine& engine) {
    struct Held {
        explicit Held(Engine& e)
            : service(e), hook(e.AddStageHook(T::kStage, [this] { service.RunStage(); })) {}
        T service;
        StageHook hook;
    };
    std::shared_ptr<void>& slot = engine.ServiceSlot<T>();
    if (!slot) slot = std::make_shared<Held>(engine);
    return static_cast<Held*>(slot.get())->service;
}

}  // namespace platform
