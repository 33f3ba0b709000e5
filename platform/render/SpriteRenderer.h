#pragma once

#include "platform/core/Color.h"
#include "platform/core/Rect.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Shown.h"

namespace platform {

// Draws a sprite in the world: sprite pixels / pixels-per-unit world units, around the sprite's pivot.
class SpriteRenderer : public Copyable<SpriteRenderer, Renderer> {
  public:
    const SpritePtr& sprite() const { return sprite_; }
    void SetSprite(SpritePtr sprite) { AssignShown(sprite_, std::move(sprite)); }
    Color color() const { return color_; }
    void SetColor(Color color) { AssignShown(color_, color); }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip) { AssignShown(flipX_, flip); }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool flip) { AssignShown(flipY_, flip); }

    // The renderer's own material: the x of its "_MainTex" texture scale repeats the sprite along x
    // within the sprite's rectangle, the last copy cut short (a beam's waves). Copies of the renderer
    // get copies of it.
    Material& material() { return material_; }
    const Material& material() const { return material_; }

    // The sprite's rectangle in local units, around the pivot (empty without a sprite).
    Rect localBounds() const;

    template <class Self, class Visitor>
    static void VisitJsonFields(Self& self, Visitor&& visit) {
        VisitSetter<&SpriteRenderer::SetSprite>("sprite", self, visit);
        VisitSetter<&SpriteRenderer::SetColor>("color", self, visit);
        VisitSetter<&SpriteRenderer::SetFlipX>("flipX", self, visit);
        VisitSetter<&SpriteRenderer::SetFlipY>("flipY", self, visit);
        VisitRendererFields(self, visit);
    }

  protected:
    void Draw(DrawContext& context) override;

  private:
    // One copy of the sprite over `local` (local units), showing the fraction `uSpan` of its width.
    void DrawTile(DrawContext& context, const Rect& local, float uSpan);

    SpritePtr sprite_;
    Material material_;
    Color color_ = Color::White();
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace platform
