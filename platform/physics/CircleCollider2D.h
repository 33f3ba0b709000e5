#pragma once

#include "platform/physics/Collider2D.h"

namespace platform {

class CircleCollider2D : public Collider2D {
  public:
    explicit CircleCollider2D(float radius = 0.5f) : Collider2D(Shape::Circle, {radius, radius}) {}
    std::unique_ptr<Component> Clone() const override { return std::make_unique<CircleCollider2D>(*this); }

    float radius() const { return shapeSize().x; }
    void SetRadius(float radius) { SetShapeSize({radius, radius}); }
};

}  // namespace platform
