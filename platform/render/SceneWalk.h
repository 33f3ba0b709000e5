#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/DrawContext.h"

namespace platform {

class Engine;
class Scene;

// Runs every active, enabled drawable's Prepare, parents before children.
void PrepareScene(Scene& scene);
// Walks the active tree in hierarchy order, feeding `context` (see Drawable).
void WalkScene(Scene& scene, DrawContext& context);

// The scene's hit-test targets as its last preparation and walk found them, topmost first. The
// render system leaves them at the end of each frame, so the next frame's input is tested against
// what was drawn without walking again; they are good while the tree keeps its shape.
class ScenePicks {
  public:
    static ScenePicks& Of(Engine& engine);

    // True when they may serve the hit tests of the engine's current frame: nothing shown changed
    // since, or they were taken at the end of the last frame and the tree kept its shape.
    bool Fresh() const;
    // Prepares and walks the scene for hit tests when they are not fresh (or, with `always`, anyway).
    void Refresh(bool always = false);
    // Takes the targets a walk made now found; `forNextFrame` when the frame ends with it (the
    // render's walk), so the next frame's input may use them.
    void Take(std::vector<PickTarget>& picks, bool forNextFrame);
    const std::vector<PickTarget>& targets() const { return targets_; }

    explicit ScenePicks(Engine& engine) : engine_(engine) {}

  private:
    Engine& engine_;
    std::vector<PickTarget> targets_;
    uint64_t structure_ = 0;
    uint64_t shown_ = 0;         // ShownChanges when taken: while they hold, the targets are exact
    int64_t validThrough_ = -1;  // the last frame whose input may use them
};

}  // namespace platform
