/*
 * Gives the collider base a box by its full width and height, which become a Box2D fixture at the
 * next sync.
 */
#pragma once

#include "platform/physics/Collider2D.h"

namespace platform {

class BoxCollider2D : public Collider2D {
  public:
    explicit BoxCollider2D(Vec2 size = {1, 1}) : Collider2D(Shape::Box, size) {}
    // The fields a template may set.
    template <class Self, class Visitor>
    static void VisitJsonFields(Self& self, Visitor&& visit) {
        visit("isTrigger", self.trigger_);
        visit("size", self.size_);
    }
    // The copy takes the settings alone and gets its own fixture later.
    std::unique_ptr<Component> Clone() const override { return std::make_unique<BoxCollider2D>(*this); }

    Vec2 size() const { return shapeSize(); }
    void SetSize(Vec2 size) { SetShapeSize(size); }
};

}  // namespace platform
