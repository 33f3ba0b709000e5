#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

int RasterSide(float points, float pixelScale) {
    return std::clamp(static_cast<int>(std::ceil(points * pixelScale - 1e-3f)), 1, 4096);
}

}  // namespace

TextureKey SpriteTexture(const SpritePtr& sprite, Vec2 screenSize, float pixelScale, float screenUnit) {
    TextureKey key;
    if (!sprite) return key;
    key.kind = TextureKind::Sprite;
    key.sprite = sprite;
    key.width = RasterSide(std::fabs(screenSize.x), pixelScale);
    key.height = RasterSide(std::fabs(screenSize.y), pixelScale);
    key.unit = screenUnit * pixelScale;
    return key;
}

}  // namespace platform
