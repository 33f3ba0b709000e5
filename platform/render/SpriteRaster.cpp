/*
 * Draws shapes without a graphics library by working out, for each pixel centre, the signed
 * distance to the shape's edge. ShapeField fixes the sizes, and the corners of a star, once per
 * drawing and is then called per pixel. RasterizeShape turns the distance into coverage, which
 * softens the edge, and uses a second coverage, shifted inwards, to separate outline from fill.
 */
#include "platform/render/SpriteRaster.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

// Signed distance from a point to the shape's edge in pixels: negative inside.
class ShapeField {
  public:
    // Keeps a reference to the description, which must outlive the field.
    ShapeField(const SpriteDescription& d, int width, int height, float unit)
        : d_(d), centre_{width / 2.0f, height / 2.0f}, half_{width / 2.0f, height / 2.0f} {
        // Ring width follows the side that grew least: a 64 x 64 sprite shown at 128 x 96 has
        // scale 1.5, so a ring width of 8 becomes 12 pixels.
        const float shapeScale = std::min(width / d.size.x, height / d.size.y);
        // Capped at half the shorter side; a larger radius would make the inner box in Box
        // negative. At 240 x 30 a radius of 24 becomes 15.
        radius_ = std::min(d.cornerRadius * unit, std::min(half_.x, half_.y));
        ring_ = d.ringWidth * shapeScale;
        if (d.shape == SpriteShape::Star) BuildStar();
    }

    float operator()(Vec2 p) const {
        switch (d_.shape) {
            case SpriteShape::Rect:
                return Box(p, 0);
            case SpriteShape::RoundedRect:
                return Box(p, radius_);
            case SpriteShape::Circle:
                return Ellipse(p);
            case SpriteShape::Ring:
                // Folds the distance around the middle of the band. With a ring of 8, depths 0 and
                // 8 both give 0, depth 4 gives -4, and depth 20 gives 12, which is in the hole.
                return std::fabs(Ellipse(p) + ring_ / 2) - ring_ / 2;
            case SpriteShape::Star:
                return Polygon(p);
            case SpriteShape::Glyph:
                // Far outside everywhere, so the shape leaves all pixels clear.
                return 1e9f;
        }
        return 1e9f;
    }

  private:
    float Box(Vec2 p, float r) const {
        // Measures from a box shrunk by r, and the final subtraction grows it back with round
        // corners. With half width 50 and r 10, a point 50 to the right of the centre has q.x =
        // 10, and 10 - 10 puts it on the edge.
        const Vec2 q{std::fabs(p.x - centre_.x) - (half_.x - r), std::fabs(p.y - centre_.y) - (half_.y - r)};
        const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - r;
    }
    float Ellipse(Vec2 p) const {
        const Vec2 q{(p.x - centre_.x) / half_.x, (p.y - centre_.y) / half_.y};
        // Exact for a circle; for unequal sides it is an estimate in units of the shorter half.
        return (q.Length() - 1) * std::min(half_.x, half_.y);
    }
    void BuildStar() {
        const int n = std::max(3, d_.points);
        // Corners alternate between outer and inner radius, starting at the top; y is subtracted
        // because rows run downwards. Five points give ten corners, 36 degrees apart.
        for (int i = 0; i < 2 * n; ++i) {
            const float angle =
                std::numbers::pi_v<float> * (0.5f + static_cast<float>(i) / static_cast<float>(n));
            const float r = i % 2 == 0 ? 1.0f : d_.innerRatio;
            star_.push_back(
                {centre_.x + std::cos(angle) * half_.x * r, centre_.y - std::sin(angle) * half_.y * r});
        }
    }
    float Polygon(Vec2 p) const {
        float best = 1e30f;
        bool inside = false;
        for (size_t i = 0, j = star_.size() - 1; i < star_.size(); j = i++) {
            const Vec2 a = star_[j], b = star_[i];
            const Vec2 e = b - a, w = p - a;
            const float t = std::clamp(w.Dot(e) / e.Dot(e), 0.0f, 1.0f);
            best = std::min(best, (w - e * t).Length());
            // Toggles for each edge crossed to the right of the point, so an odd number means
            // inside. The first test also keeps e.y from being zero in the division.
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * e.x / e.y) inside = !inside;
        }
        return inside ? -best : best;
    }

    const SpriteDescription& d_;
    Vec2 centre_, half_;
    float radius_ = 0, ring_ = 0;
    std::vector<Vec2> star_;
};

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Color PixelBuffer::At(int x, int y) const {
    // The coordinates are not checked, so they must lie within the buffer.
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return Color::FromBytes(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]);
}

PixelBuffer RasterizeShape(const SpriteDescription& d, int width, int height, float unit) {
    PixelBuffer out{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 0)};
    const ShapeField field(d, width, height, unit);
    // A fully clear outline counts as no outline, so the fill reaches the edge.
    const float outline = d.outline.a > 0 ? d.outlineWidth * unit : 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float distance = field({x + 0.5f, y + 0.5f});
            // Coverage falls from 1 to 0 over one pixel: distance -0.5 gives 1, 0 gives 0.5 and
            // 0.5 gives 0.
            const float outer = std::clamp(0.5f - distance, 0.0f, 1.0f);
            // Uncovered pixels keep their zero bytes, and the division below never sees a zero.
            if (outer <= 0) continue;
            const float inner = outline > 0 ? std::clamp(0.5f - (distance + outline), 0.0f, 1.0f) : outer;
            // The share of fill in the covered part. With an outline of 4, distance -2 gives 0
            // (all outline), -4 gives 0.5 and -5 gives 1.
            const float t = inner / outer;
            const Color c = Color::Lerp(d.outline, d.fill, t);
            uint8_t* px = &out.rgba[(static_cast<size_t>(y) * width + x) * 4];
            px[0] = ToByte(c.r);
            px[1] = ToByte(c.g);
            px[2] = ToByte(c.b);
            // Coverage goes into alpha alone, as straight alpha requires.
            px[3] = ToByte(c.a * outer);
        }
    }
    return out;
}

void ToGrey(PixelBuffer& pixels) {
    for (size_t i = 0; i + 3 < pixels.rgba.size(); i += 4) {
        uint8_t* p = &pixels.rgba[i];
        // Pure red, 255, gives 76.245 and is stored as 76.
        const float luma = 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
        p[0] = p[1] = p[2] = static_cast<uint8_t>(std::lround(std::min(luma, 255.0f)));
    }
}

}  // namespace platform
