/*
 * Draws a polyline as one quad for each segment, in screen points. Draw projects the points,
 * widens each segment sideways and hands the triangles to the draw list as a single item, so the
 * whole line sorts as one.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/Log.h"
#include "platform/render/GeometryScratch.h"
#include "platform/scene/SceneObject.h"

namespace platform {

Vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[index] : Vec3{};
}

void LineRenderer::SetPosition(int index, Vec3 position) {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer::SetPosition: index " + std::to_string(index) + " is outside " +
                   std::to_string(positionCount()) + " points");
        return;
    }
    AssignShown(positions_[index], position);
}

void LineRenderer::Draw(DrawContext& context) {
    if (context.pass() != DrawPass::Draw || positions_.size() < 2) return;
    const Mat4 toWorld = transform().localToWorldMatrix();
    GeometryScratch& scratch = TakeGeometryScratch();
    std::vector<Vec2>& points = scratch.points;
    std::vector<Vertex>& vertices = scratch.vertices;
    std::vector<uint32_t>& indices = scratch.indices;
    for (const Vec3& p : positions_) {
        points.push_back(context.view().WorldToScreen(useWorldSpace_ ? p : toWorld.TransformPoint(p)).xy());
    }
    // At least 1, since fewer than two points returned above. The blend goes by point index, not
    // length: three points get 0, 0.5 and 1 however far apart they are.
    const float last = static_cast<float>(points.size() - 1);
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec2 along = (points[i + 1] - points[i]).Normalized();
        const Vec2 normal{-along.y, along.x};
        for (size_t end = 0; end < 2; ++end) {
            const float t = static_cast<float>(i + end) / last;
            const float halfWidth =
                (startWidth_ + (endWidth_ - startWidth_) * t) * context.view().pixelsPerUnit() / 2;
            const Color color = Color::Lerp(startColor_, endColor_, t);
            vertices.push_back({points[i + end] + normal * halfWidth, color, {}});
            vertices.push_back({points[i + end] - normal * halfWidth, color, {}});
        }
        // Each segment adds four vertices of its own: start left 0, start right 1, end left 2, end
        // right 3. Segment 2 therefore begins at vertex 8.
        const auto base = static_cast<uint32_t>(i * 4);
        for (uint32_t k : {0u, 1u, 3u, 0u, 3u, 2u}) indices.push_back(base + k);
    }
    context.list().Add(context.Item(NextKey(context)), vertices, indices);
}

}  // namespace platform
