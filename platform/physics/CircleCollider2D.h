/*
 * Gives the collider base a circle by storing the radius in its size pair.
 */
#pragma once

#include "platform/physics/Collider2D.h"

namespace platform {

class CircleCollider2D : public Collider2D {
  public:
    explicit CircleCollider2D(float radius = 0.5f) : Collider2D(Shape::Circle, {radius, radius}) {}
    // The fields a template may set.
    template <class Self, class Visitor>
    static void VisitJsonFields(Self& self, Visitor&& visit) {
        visit("isTrigger", self.trigger_);
        // Circles are built and read from x alone, so y may keep its old value here.
        visit("radius", self.size_.x);
    }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<CircleCollider2D>(*this); }

    float radius() const { return shapeSize().x; }
    void SetRadius(float radius) { SetShapeSize({radius, radius}); }
};

}  // namespace platform
