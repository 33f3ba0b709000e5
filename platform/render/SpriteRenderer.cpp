#include "platform/render/SpriteRenderer.h"

#include <algorithm>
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
    float repeat = material_.GetTextureScale("_MainTex").x;
    // No repeat for a scale that tiles nothing; a bound on the copies keeps a wild scale cheap.
    constexpr float kMostCopies = 64;
    if (!(repeat > 0)) repeat = 1;
    repeat = std::min(repeat, kMostCopies);
    const float tileWidth = r.width / repeat;
    const int copies = static_cast<int>(std::ceil(repeat - 1e-4f));
    for (int i = 0; i < copies; ++i) {
        const float x0 = r.xMin() + static_cast<float>(i) * tileWidth;
        const float x1 = std::min(x0 + tileWidth, r.xMax());
        DrawTile(context, {x0, r.y, x1 - x0, r.height}, (x1 - x0) / tileWidth);
    }
}

void SpriteRenderer::DrawTile(DrawContext& context, const Rect& local, float uSpan) {
    const Mat4 toWorld = transform().localToWorldMatrix();
    const Vec2 points[4] = {{local.xMin(), local.yMin()},
                            {local.xMin(), local.yMax()},
                            {local.xMax(), local.yMax()},
                            {local.xMax(), local.yMin()}};
    Vec2 corners[4];
    for (int i = 0; i < 4; ++i)
        corners[i] = context.view().WorldToScreen(toWorld.TransformPoint(points[i])).xy();
    const float u0 = flipX_ ? 1.0f : 0.0f;
    const float u1 = flipX_ ? 1.0f - uSpan : uSpan;
    const float v0 = flipY_ ? 0.0f : 1.0f;  // texture rows run top to bottom
    const float v1 = 1.0f - v0;
    const Vec2 uvs[4] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
    // Rasterised at the size a whole copy is shown, the object's scale included, so it is copied, not
    // scaled; a copy cut short shows part of that.
    const Vec2 unscaled = local.size() * context.view().pixelsPerUnit();
    const Vec2 drawn{(corners[3] - corners[0]).Length(), (corners[1] - corners[0]).Length()};
    const float scale = unscaled.x != 0 ? drawn.x / std::fabs(unscaled.x) : 1;
    const Vec2 shown{uSpan > 0 ? drawn.x / uSpan : drawn.x, drawn.y};
    const float unit = scale * context.view().pixelsPerUnit() / sprite_->pixelsPerUnit();
    context.list().AddQuad(
        context.Item(NextKey(context), SpriteTexture(sprite_, shown, context.pixelScale(), unit)), corners,
        uvs, color_);
}

}  // namespace platform
