#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

int RasterSide(float points, float pixelScale) {
    return std::clamp(static_cast<int>(std::ceil(points * pixelScale - 1e-3f)), 1, 4096);
}

// The unit scales only corner radii and outlines. Rounded to steps of about 2 %, a sprite whose scale
// animates (a pulse) comes back to the same few textures each cycle instead of a new one every frame.
float RasterUnit(float unit) {
    if (!(unit > 0) || !std::isfinite(unit)) return unit;
    constexpr float kStepsPerDoubling = 32;
    return std::exp2(std::round(std::log2(unit) * kStepsPerDoubling) / kStepsPerDoubling);
}

}  // namespace

TextureKey SpriteTexture(const SpritePtr& sprite, Vec2 screenSize, float pixelScale, float screenUnit) {
    TextureKey key;
    if (!sprite) return key;
    key.kind = TextureKind::Sprite;
    key.sprite = sprite;
    key.width = RasterSide(std::fabs(screenSize.x), pixelScale);
    key.height = RasterSide(std::fabs(screenSize.y), pixelScale);
    key.unit = RasterUnit(screenUnit * pixelScale);
    return key;
}

}  // namespace platform
