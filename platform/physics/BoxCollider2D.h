#pragma once

#include "platform/physics/Collider2D.h"

namespace platform {

class BoxCollider2D : public Collider2D {
  public:
    explicit BoxCollider2D(Vec2 size = {1, 1}) : Collider2D(Shape::Box, size) {}
    std::unique_ptr<Component> Clone() const override { return std::make_unique<BoxCollider2D>(*this); }

    Vec2 size() const { return shapeSize(); }
    void SetSize(Vec2 size) { SetShapeSize(size); }
};

}  // namespace platform
