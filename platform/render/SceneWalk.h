#pragma once

namespace platform {

class Scene;
class DrawContext;

// Runs every active, enabled drawable's Prepare, parents before children.
void PrepareScene(Scene& scene);
// Walks the active tree in hierarchy order, feeding `context` (see Drawable).
void WalkScene(Scene& scene, DrawContext& context);

}  // namespace platform
