#include "platform/render/SpriteRenderer.h"

#include <cmath>

#include "platform/scene/SceneObject.h"

namespace platform {

Rect SpriteRenderer::localBounds() const {
    if (!sprite_) return {};
    const Vec2 size = sprite_->size() / sprite_->pixelsPerUnit();
    return {-sprite_->pivot().x * size.x, -sprite_->pivot().y * size.y, size.x, size.y};
}

void SpriteRenderer::Draw(DrawContext& context) {
    if (context.pass() != DrawPass::Draw || !sprite_ || color_.a <= 0) return;
    const Rect r = localBounds();
    const Mat4 toWorld = transform().localToWorldMatrix();
    const Vec2 local[4] = {
        {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    Vec2 corners[4];
    for (int i = 0; i < 4; ++i)
        corners[i] = context.view().WorldToScreen(toWorld.TransformPoint(local[i])).xy();
    const float u0 = flipX_ ? 1.0f : 0.0f;
    const float u1 = 1.0f - u0;
    const float v0 = flipY_ ? 0.0f : 1.0f;  // texture rows run top to bottom
    const float v1 = 1.0f - v0;
    const Vec2 uvs[4] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
    // Rasterised at the size it is shown, the object's scale included, so it is copied, not scaled.
    const Vec2 unscaled = r.size() * context.view().pixelsPerUnit();
    const Vec2 shown{(corners[3] - corners[0]).Length(), (corners[1] - corners[0]).Length()};
    const float scale = unscaled.x != 0 ? shown.x / std::fabs(unscaled.x) : 1;
    const float unit = scale * context.view().pixelsPerUnit() / sprite_->pixelsPerUnit();
    context.list().AddQuad(
        context.Item(NextKey(context), SpriteTexture(sprite_, shown, context.pixelScale(), unit)), corners,
        uvs, color_);
}

}  // namespace platform
