#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class Renderer;
class SceneObject;
}  // namespace platform

// Starts a pooled effect: every particle system and animator under it, its renderers drawn at their
// own sorting orders raised by the effect's layer. Effects whose template has none get one when they
// are first played.
class EffectController : public platform::Component {
  public:
    // The effect's controller, added when it has none.
    static EffectController& Of(platform::SceneObject& effect);

    // Activates and plays the effect at the current layer; with time above 0, calls finish that many
    // seconds later unless the effect was put away (deactivated) or played anew meanwhile.
    void Play(float time = 0, std::function<void()> finish = nullptr);
    // Every renderer's own order plus the layer; a negative layer counts as 0.
    void SetLayer(int layer);
    void AddLayer(int dif) { SetLayer(layer_ + dif); }
    int layer() const { return layer_; }

  protected:
    void OnDisable() override { ++use_; }

  private:
    // Remembers the own order of each renderer seen for the first time.
    void RememberOrders();

    std::vector<std::pair<platform::Ref<platform::Renderer>, int>> baseOrders_;
    int layer_ = 0;
    unsigned use_ = 0;
};
