#pragma once

#include <cstdint>

#include "platform/core/Vec.h"
#include "platform/scene/Component.h"

class b2Body;
class b2Fixture;

namespace platform {

class PhysicsWorld;
class Rigidbody2D;

// The shape of a scene object for 2D physics and queries, centred on the object and scaled with it.
// It belongs to the Rigidbody2D on the same object, or stands still where its object is when there is
// none. A trigger reports overlaps and pushes nothing. A disabled collider takes no part in anything.
class Collider2D : public Component {
  public:
    bool isTrigger() const { return trigger_; }
    void SetTrigger(bool trigger);
    // The body this collider is part of, or null when it stands alone.
    Rigidbody2D* attachedRigidbody() const;

  protected:
    enum class Shape { Circle, Box };
    Collider2D(Shape shape, Vec2 size) : shape_(shape), size_(size) {}
    Collider2D(const Collider2D& other);

    // For a circle x holds the radius; for a box, its width and height.
    Vec2 shapeSize() const { return size_; }
    void SetShapeSize(Vec2 size);

    // Kept here, not private, for the shapes' template field lists.
    Shape shape_;
    Vec2 size_;
    bool trigger_ = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    b2Body* HostBody() const;
    // Brings the fixture in line with the component: on the right body, at the right size, or gone.
    void Sync();
    void CreateFixture(b2Body& host, Vec2 scale);
    void ReleaseFixture();

    PhysicsWorld* world_ = nullptr;
    size_t slot_ = 0;  // place in the world's list of colliders
    b2Fixture* fixture_ = nullptr;
    b2Body* ownBody_ = nullptr;  // the static body of a collider without a Rigidbody2D
    Vec2 builtScale_{};
    bool dirty_ = true;
    uint64_t order_ = 0;  // registration order, to break ties between queries' results
};

}  // namespace platform
