#include "platform/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/render/GeometryScratch.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

void AddCorners(std::vector<Vec2>& out, float x0, float y0, float x1, float y1) {
    out.insert(out.end(), {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}});
}

std::array<Vec2, 4> Corners(const Rect& r) {
    return {Vec2{r.xMin(), r.yMin()}, Vec2{r.xMin(), r.yMax()}, Vec2{r.xMax(), r.yMax()},
            Vec2{r.xMax(), r.yMin()}};
}

// Where a ray from the centre at `degrees` leaves the rectangle.
Vec2 RayExit(const Rect& r, float degrees) {
    const Vec2 c = r.center();
    const Vec2 d{std::cos(degrees / kDegrees), std::sin(degrees / kDegrees)};
    const float tx = std::fabs(d.x) > 1e-6f ? (r.width / 2) / std::fabs(d.x) : 1e30f;
    const float ty = std::fabs(d.y) > 1e-6f ? (r.height / 2) / std::fabs(d.y) : 1e30f;
    return c + d * std::min(tx, ty);
}

void AddRadialPolygon(std::vector<Vec2>& out, const Rect& r, int origin, float amount, bool clockwise) {
    static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
    const float start = kStart[std::clamp(origin, 0, 3)];
    const float sweep = amount * 360;
    const float direction = clockwise ? -1.0f : 1.0f;
    const Vec2 c = r.center();
    std::array<std::pair<float, Vec2>, 4> corners;
    size_t count = 0;
    for (const Vec2 corner : Corners(r)) {
        const float angle = std::atan2(corner.y - c.y, corner.x - c.x) * kDegrees;
        const float along = std::fmod((angle - start) * direction + 720.0f, 360.0f);
        if (along > 0 && along < sweep) corners[count++] = {along, corner};
    }
    // At most four corners: an insertion sort by angle (GCC 12 reports std::sort's unrolled
    // insertion step as out of bounds on so small an array).
    for (size_t i = 1; i < count; ++i) {
        for (size_t j = i; j > 0 && corners[j].first < corners[j - 1].first; --j)
            std::swap(corners[j], corners[j - 1]);
    }
    out.push_back(c);
    out.push_back(RayExit(r, start));
    for (size_t i = 0; i < count; ++i) out.push_back(corners[i].second);
    out.push_back(RayExit(r, start + direction * sweep));
}

// How far a ray from `from` (inside `r`) along the unit direction `d` runs before it leaves `r`.
float ExitDistance(const Rect& r, Vec2 from, Vec2 d) {
    const auto along = [](float p, float lo, float hi, float v) {
        if (v > 1e-6f) return (hi - p) / v;
        if (v < -1e-6f) return (lo - p) / v;
        return 1e30f;
    };
    return std::min(along(from.x, r.xMin(), r.xMax(), d.x), along(from.y, r.yMin(), r.yMax(), d.y));
}

void AddBox(std::vector<Vec2>& quads, float x0, float y0, float x1, float y1) {
    if (x1 <= x0 || y1 <= y0) return;
    AddCorners(quads, x0, y0, x1, y1);
}

// The ring between a circle and the rectangle around it, as quads between rays from the centre: at
// even steps and through the four corners, so the rectangle's edges are kept whole.
void AddCircleRing(std::vector<Vec2>& quads, const Rect& r, Vec2 c, float radius) {
    constexpr int kSteps = 72;
    std::array<float, kSteps + 4> angles;
    for (int i = 0; i < kSteps; ++i) angles[i] = 360.0f * static_cast<float>(i) / kSteps;
    int next = kSteps;
    for (const Vec2 corner : Corners(r)) {
        const float a = std::atan2(corner.y - c.y, corner.x - c.x) * kDegrees;
        angles[next++] = a < 0 ? a + 360 : a;
    }
    std::sort(angles.begin(), angles.end());
    // Each ray once, so neighbouring quads share their corners exactly: the last quad closes on the
    // first ray itself, as a ray at 360 degrees would land a hair off it and leave a seam of pixels.
    std::array<Vec2, kSteps + 4> inner, outer;
    for (size_t i = 0; i < angles.size(); ++i) {
        const Vec2 d{std::cos(angles[i] / kDegrees), std::sin(angles[i] / kDegrees)};
        const float exit = ExitDistance(r, c, d);
        outer[i] = c + d * exit;
        inner[i] = c + d * std::min(radius, exit);
    }
    for (size_t i = 0; i < angles.size(); ++i) {
        const size_t j = (i + 1) % angles.size();
        quads.insert(quads.end(), {inner[i], outer[i], outer[j], inner[j]});
    }
}

}  // namespace

void Image::HoledQuads(const Rect& r, std::vector<Vec2>& quads) const {
    // The hole is given in the root canvas's units; the rectangle is drawn in this image's own.
    Canvas* own = canvas();
    const Transform* root = own ? &own->rootCanvas()->transform() : nullptr;
    const Vec4 center = material_->GetVector("_Center");
    const Vec2 c = root
                       ? transform().InverseTransformPoint(root->TransformPoint({center.x, center.y, 0})).xy()
                       : Vec2{center.x, center.y};
    const float ownScale = transform().lossyScale().x;
    const float unit = root && ownScale != 0 ? root->lossyScale().x / ownScale : 1;
    if (!r.Contains(c)) {
        // A centre off the rectangle leaves no hole to cut around: all of it is dark.
        AddBox(quads, r.xMin(), r.yMin(), r.xMax(), r.yMax());
        return;
    }
    if (material_->shader() == Material::Shader::CircleHole) {
        AddCircleRing(quads, r, c, std::max(0.0f, material_->GetFloat("_Silder") * unit));
        return;
    }
    const float w = std::max(0.0f, material_->GetFloat("_Width") * unit);
    const float h = std::max(0.0f, material_->GetFloat("_Height") * unit);
    const float x0 = std::max(r.xMin(), c.x - w), x1 = std::min(r.xMax(), c.x + w);
    const float y0 = std::max(r.yMin(), c.y - h), y1 = std::min(r.yMax(), c.y + h);
    AddBox(quads, r.xMin(), r.yMin(), r.xMax(), y0);
    AddBox(quads, r.xMin(), y1, r.xMax(), r.yMax());
    AddBox(quads, r.xMin(), y0, x0, y1);
    AddBox(quads, x1, y0, r.xMax(), y1);
}

void Image::SetNativeSize() {
    auto* rect = rectTransform();
    if (!rect || !sprite_) return;
    rect->SetAnchorMax(rect->anchorMin());
    rect->SetSizeDelta(sprite_->size());
}

Vec2 Image::preferredSize() const {
    return sprite_ ? sprite_->size() : Vec2{};
}

void Image::FilledPolygon(const Rect& r, std::vector<Vec2>& out) const {
    if (type_ == Type::Simple || fillAmount_ >= 1)
        return AddCorners(out, r.xMin(), r.yMin(), r.xMax(), r.yMax());
    if (fillAmount_ <= 0) return;
    const float a = fillAmount_;
    switch (fillMethod_) {
        case FillMethod::Horizontal:
            return fillOrigin_ == 1 ? AddCorners(out, r.xMax() - a * r.width, r.yMin(), r.xMax(), r.yMax())
                                    : AddCorners(out, r.xMin(), r.yMin(), r.xMin() + a * r.width, r.yMax());
        case FillMethod::Vertical:
            return fillOrigin_ == 1 ? AddCorners(out, r.xMin(), r.yMax() - a * r.height, r.xMax(), r.yMax())
                                    : AddCorners(out, r.xMin(), r.yMin(), r.xMax(), r.yMin() + a * r.height);
        case FillMethod::Radial360:
            return AddRadialPolygon(out, r, fillOrigin_, a, fillClockwise_);
    }
}

void Image::Populate(DrawContext& context, const RectTransform& rect, Color color) {
    const Rect r = rect.rect();
    if (r.width <= 0 || r.height <= 0) return;
    const bool holed = material_ && (material_->shader() == Material::Shader::CircleHole ||
                                     material_->shader() == Material::Shader::RectHole);
    // The grey material tinted black draws the sprite's brightness, untinted but for the alpha.
    const bool grey = sprite_ && material_ && material_->shader() == Material::Shader::Grey && color.r == 0 &&
                      color.g == 0 && color.b == 0;
    if (grey) color = {1, 1, 1, color.a};
    GeometryScratch& scratch = TakeGeometryScratch();
    std::vector<Vec2>& points = scratch.points;
    std::vector<Vertex>& vertices = scratch.vertices;
    std::vector<uint32_t>& indices = scratch.indices;
    holed ? HoledQuads(r, points) : FilledPolygon(r, points);
    if (points.size() < 3) return;
    const Projector project(transform(), context.view());
    for (const Vec2 p : points) {
        const Vec2 uv{(p.x - r.xMin()) / r.width, 1 - (p.y - r.yMin()) / r.height};
        vertices.push_back({project(p), color, uv});
    }
    if (holed) {
        for (uint32_t q = 0; q + 3 < vertices.size(); q += 4)
            indices.insert(indices.end(), {q, q + 1, q + 2, q, q + 2, q + 3});
    } else {
        for (uint32_t i = 1; i + 1 < vertices.size(); ++i) indices.insert(indices.end(), {0, i, i + 1});
    }
    const Vec2 shown = r.size() * context.state().canvasScale;
    TextureKey texture = SpriteTexture(sprite_, shown, context.pixelScale(), context.state().canvasScale);
    texture.grey = grey;
    context.list().Add(context.Item(context.NextKey(), std::move(texture)), vertices, indices);
}

}  // namespace platform
