#pragma once

namespace platform {

class DrawContext;

// A component that takes part in drawing (and in hit testing, which walks the scene the same way).
// For each active object the walk calls, on its enabled drawables: EnterScope on all, Draw on all,
// then the children, then ExitScope on all in reverse. Scopes (canvases, groups, masks) change what
// the content below them inherits; content (sprites, images, texts) adds triangles.
class Drawable {
  public:
    virtual ~Drawable() = default;

    // Before a frame is drawn or hit-tested, parents first: fit to the screen, lay out children.
    // The base's marks the drawable as one with nothing to prepare, so walks skip it: an override
    // never calls it.
    virtual void Prepare() { preparesNothing_ = true; }
    virtual void EnterScope(DrawContext&) {}
    virtual void ExitScope(DrawContext&) {}
    virtual void Draw(DrawContext&) {}

    bool preparesNothing() const { return preparesNothing_; }

  private:
    bool preparesNothing_ = false;
};

}  // namespace platform
