#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/IDisposable.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class Animator;
class ParticleSystem;
class Renderer;
class SceneObject;
}  // namespace platform

// The component of every effect: plays its particle systems and animations, draws its renderers at
// their own sorting orders raised by the effect's layer, and calls back after the time its caller
// gives. Effects live in the pools; returning one puts its orders back as the template had them.
class EffectController : public platform::Component, public IDisposable {
  public:
    int Layer = 0;      // the current layer offset; the template's value until changed
    int baseLayer = 0;  // the template's Layer
    // What it plays and lifts, collected at creation; renderers met later join at the next layer change.
    std::vector<platform::Ref<platform::ParticleSystem>> particleSys;
    std::vector<platform::Ref<platform::Animator>> animations;
    std::vector<platform::Ref<platform::Renderer>> renders;
    // Each renderer's own order. Keyed by the renderer itself, not by its name and sibling index: two
    // children may share both under different parents, and the second would take the first's order.
    std::vector<std::pair<platform::Ref<platform::Renderer>, int>> layerBaseDic;
    std::string mEffectName;  // the object's name when it first became active
    std::vector<platform::Ref<platform::SceneObject>> QueueDepthList;  // not used

    // The effect's controller, added when it has none.
    static EffectController& Of(platform::SceneObject& effect);

    // Activates and plays the effect at the current layer. With time above 0, finish runs that many
    // seconds of game time later on the persistent scheduler, also when the effect was put away
    // meanwhile; not when it was played anew, since the pool may have handed it to someone else.
    // With time 0 or less finish never runs.
    void Play(float time = -1, std::function<void()> finish = nullptr);
    // Every renderer's own order plus `layer` (also when negative); the stored layer is at least 0.
    void SetLayer(int layer);
    void AddLayer(int dif) { SetLayer(Layer + dif); }
    // The template's layer again, every renderer at its own order.
    void ResetLayer();
    void Dispose() override { ResetLayer(); }
    int layer() const { return Layer; }
    // At creation: the template's layer becomes the base and every renderer is raised by it.
    void InitBaseLaye(int layer);
    // Waits `seconds` of game time, then runs `callback`; nothing starts it.
    platform::Routine DesDelayTime(float seconds, std::function<void()> callback);

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    // Remembers the own order of each renderer seen for the first time.
    void RememberOrders();

    unsigned plays_ = 0;
};
