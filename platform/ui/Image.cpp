#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

std::vector<Vec2> Box(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
}

// Where a ray from the centre at `degrees` leaves the rectangle.
Vec2 RayExit(const Rect& r, float degrees) {
    const Vec2 c = r.center();
    const Vec2 d{std::cos(degrees / kDegrees), std::sin(degrees / kDegrees)};
    const float tx = std::fabs(d.x) > 1e-6f ? (r.width / 2) / std::fabs(d.x) : 1e30f;
    const float ty = std::fabs(d.y) > 1e-6f ? (r.height / 2) / std::fabs(d.y) : 1e30f;
    return c + d * std::min(tx, ty);
}

std::vector<Vec2> RadialPolygon(const Rect& r, int origin, float amount, bool clockwise) {
    static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
    const float start = kStart[std::clamp(origin, 0, 3)];
    const float sweep = amount * 360;
    const float direction = clockwise ? -1.0f : 1.0f;
    const Vec2 c = r.center();
    std::vector<std::pair<float, Vec2>> corners;
    for (const Vec2 corner : Box(r.xMin(), r.yMin(), r.xMax(), r.yMax())) {
        const float angle = std::atan2(corner.y - c.y, corner.x - c.x) * kDegrees;
        const float along = std::fmod((angle - start) * direction + 720.0f, 360.0f);
        if (along > 0 && along < sweep) corners.emplace_back(along, corner);
    }
    std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Vec2> polygon{c, RayExit(r, start)};
    for (const auto& [along, corner] : corners) polygon.push_back(corner);
    polygon.push_back(RayExit(r, start + direction * sweep));
    return polygon;
}

}  // namespace

void Image::SetNativeSize() {
    auto* rect = rectTransform();
    if (!rect || !sprite_) return;
    rect->SetAnchorMax(rect->anchorMin());
    rect->SetSizeDelta(sprite_->size());
}

Vec2 Image::preferredSize() const {
    return sprite_ ? sprite_->size() : Vec2{};
}

std::vector<Vec2> Image::FilledPolygon(const Rect& r) const {
    if (type_ == Type::Simple || fillAmount_ >= 1) return Box(r.xMin(), r.yMin(), r.xMax(), r.yMax());
    if (fillAmount_ <= 0) return {};
    const float a = fillAmount_;
    switch (fillMethod_) {
        case FillMethod::Horizontal:
            return fillOrigin_ == 1 ? Box(r.xMax() - a * r.width, r.yMin(), r.xMax(), r.yMax())
                                    : Box(r.xMin(), r.yMin(), r.xMin() + a * r.width, r.yMax());
        case FillMethod::Vertical:
            return fillOrigin_ == 1 ? Box(r.xMin(), r.yMax() - a * r.height, r.xMax(), r.yMax())
                                    : Box(r.xMin(), r.yMin(), r.xMax(), r.yMin() + a * r.height);
        case FillMethod::Radial360:
            return RadialPolygon(r, fillOrigin_, a, fillClockwise_);
    }
    return {};
}

void Image::Populate(DrawContext& context, const RectTransform& rect, Color color) {
    const Rect r = rect.rect();
    if (r.width <= 0 || r.height <= 0) return;
    const std::vector<Vec2> polygon = FilledPolygon(r);
    if (polygon.size() < 3) return;
    const Projector project(transform(), context.view());
    std::vector<Vertex> vertices;
    vertices.reserve(polygon.size());
    for (const Vec2 p : polygon) {
        const Vec2 uv{(p.x - r.xMin()) / r.width, 1 - (p.y - r.yMin()) / r.height};
        vertices.push_back({project(p), color, uv});
    }
    std::vector<uint32_t> indices;
    for (uint32_t i = 1; i + 1 < vertices.size(); ++i) indices.insert(indices.end(), {0, i, i + 1});
    const Vec2 shown = r.size() * context.state().canvasScale;
    context.list().Add(context.Item(context.NextKey(), SpriteTexture(sprite_, shown, context.pixelScale(),
                                                                     context.state().canvasScale)),
                       vertices, indices);
}

}  // namespace platform
