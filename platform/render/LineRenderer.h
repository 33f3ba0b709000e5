#pragma once

#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vec.h"
#include "platform/render/Renderer.h"

namespace platform {

// A polyline through points (world points, or local ones when not in world space), with a width
// and colour that go from the start value to the end value along it.
class LineRenderer : public Copyable<LineRenderer, Renderer> {
  public:
    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int count) { positions_.resize(count > 0 ? count : 0); }
    Vec3 GetPosition(int index) const;
    void SetPosition(int index, Vec3 position);
    void SetPositions(std::vector<Vec3> positions) { positions_ = std::move(positions); }
    bool useWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }

    float startWidth() const { return startWidth_; }
    float endWidth() const { return endWidth_; }
    void SetWidth(float start, float end) {
        startWidth_ = start;
        endWidth_ = end;
    }
    Color startColor() const { return startColor_; }
    Color endColor() const { return endColor_; }
    void SetColors(Color start, Color end) {
        startColor_ = start;
        endColor_ = end;
    }

  protected:
    void Draw(DrawContext& context) override;

  private:
    std::vector<Vec3> positions_;
    bool useWorldSpace_ = true;
    float startWidth_ = 0.1f, endWidth_ = 0.1f;
    Color startColor_ = Color::White(), endColor_ = Color::White();
};

}  // namespace platform
