#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/Sprite.h"

namespace platform {

// Straight-alpha RGBA pixels, rows from the top.
struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    Color At(int x, int y) const;
};

// Draws a sprite's shape (not its glyph or label) anti-aliased into `width` x `height` pixels.
// `unit` is pixels per native sprite pixel for outlines and corner radii, which keep their size when
// a sprite is stretched; round shapes scale with the smaller side.
PixelBuffer RasterizeShape(const SpriteDescription& description, int width, int height, float unit);

// Turns every pixel into its brightness (the luma of ITU-R BT.601), keeping its alpha.
void ToGrey(PixelBuffer& pixels);

}  // namespace platform
