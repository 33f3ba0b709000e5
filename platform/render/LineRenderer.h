/*
 * Holds the points, width and colour of a polyline and turns them into triangles when the scene is
 * drawn. The setters go through AssignShown, while SetPositionCount notes a change itself because
 * it resizes the list in place. Points can be given whole with SetPositions, or by
 * SetPositionCount and then SetPosition, which accepts only indexes below the count.
 */
#pragma once

#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vec.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Shown.h"

namespace platform {

// A polyline through points (world points, or local ones when not in world space), with a width
// and colour that go from the start value to the end value along it.
class LineRenderer : public Copyable<LineRenderer, Renderer> {
  public:
    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int count) {
        // A negative count means zero, and an unchanged count returns before a change is noted.
        // Growing from 2 to 4 keeps the first two points and adds two default ones.
        if (static_cast<int>(positions_.size()) == (count > 0 ? count : 0)) return;
        positions_.resize(count > 0 ? count : 0);
        ShownChanges::Note();
    }
    Vec3 GetPosition(int index) const;
    void SetPosition(int index, Vec3 position);
    void SetPositions(std::vector<Vec3> positions) { AssignShown(positions_, std::move(positions)); }
    bool useWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool world) { AssignShown(useWorldSpace_, world); }

    float startWidth() const { return startWidth_; }
    void SetStartWidth(float width) { AssignShown(startWidth_, width); }
    float endWidth() const { return endWidth_; }
    void SetEndWidth(float width) { AssignShown(endWidth_, width); }
    Color startColor() const { return startColor_; }
    void SetStartColor(Color color) { AssignShown(startColor_, color); }
    Color endColor() const { return endColor_; }
    void SetEndColor(Color color) { AssignShown(endColor_, color); }

    template <class Self, class Visitor>
    static void VisitJsonFields(Self& self, Visitor&& visit) {
        // Fields are visited through their setters, so a loaded value takes the same path as one
        // set from code.
        VisitSetter<&LineRenderer::SetPositions>("positions", self, visit);
        VisitSetter<&LineRenderer::SetUseWorldSpace>("useWorldSpace", self, visit);
        VisitSetter<&LineRenderer::SetStartWidth>("startWidth", self, visit);
        VisitSetter<&LineRenderer::SetEndWidth>("endWidth", self, visit);
        VisitSetter<&LineRenderer::SetStartColor>("startColor", self, visit);
        VisitSetter<&LineRenderer::SetEndColor>("endColor", self, visit);
        VisitRendererFields(self, visit);
    }

  protected:
    void Draw(DrawContext& context) override;

  private:
    std::vector<Vec3> positions_;
    // While true, Draw takes the points as they are; when false, it moves them by the object's
    // transform first.
    bool useWorldSpace_ = true;
    float startWidth_ = 0.1f, endWidth_ = 0.1f;
    Color startColor_ = Color::White(), endColor_ = Color::White();
};

}  // namespace platform
