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
    const Vec2 tileShown = Vec2{tileWidth, r.height} * context.view().pixelsPerUnit();
    const int copies = static_cast<int>(std::ceil(repeat - 1e-4f));
    for (int i = 0; i < copies; ++i) {
        const float x0 = r.xMin() + static_cast<float>(i) * tileWidth;
        const float x1 = std::min(x0 + tileWidth, r.xMax());
        DrawTile(context, {x0, r.y, x1 - x0, r.height}, (x1 - x0) / tileWidth, tileShown);
    }
}

void SpriteRenderer::DrawTile(DrawContext& context, const Rect& local, float uSpan, Vec2 tileShown) {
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
    context.list().AddQuad(
        context.Item(NextKey(context),
                     SpriteTexture(sprite_, tileShown, context.pixelScale(),
                                   context.view().pixelsPerUnit() / sprite_->pixelsPerUnit())),
        corners, uvs, color_);
}

}  // namespace platform
