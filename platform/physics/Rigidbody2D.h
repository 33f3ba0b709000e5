#pragma once

#include "platform/core/Vec.h"
#include "platform/json/JsonRecord.h"
#include "platform/scene/Component.h"

class b2Body;

namespace platform {

class PhysicsWorld;

enum class RigidbodyType2D {
    Dynamic,    // moved by gravity, forces and contacts
    Kinematic,  // moved by its velocity or by its object, pushes dynamic bodies, feels nothing
    Static,     // stays where its object puts it
};

// Templates name the kind: "Dynamic", "Kinematic" or "Static".
bool ReadScalar(const Json& json, RigidbodyType2D& out, detail::ReadFailure& failure);

enum class ForceMode2D {
    Force,    // spread over the next physics step
    Impulse,  // an immediate change of momentum
};

// A 2D physics body for its scene object. The body follows the object's world pose (moving the object
// moves the body), and a dynamic body carries its object as it is simulated. Colliders on the same object
// give it its shape; its mass is set here, not derived from them. The body is switched off while the
// component is disabled or its object inactive, and removed with them.
class Rigidbody2D : public Copyable<Rigidbody2D> {
  public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& other);

    // The fields a template may set.
    template <class Self, class Visitor>
    static void VisitJsonFields(Self& self, Visitor&& visit) {
        visit("bodyType", self.type_);
        visit("mass", self.mass_);
        visit("gravityScale", self.gravityScale_);
        visit("drag", self.drag_);
    }

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);
    float mass() const { return mass_; }
    void SetMass(float mass);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    // Linear damping: the share of velocity lost per second, roughly.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class PhysicsWorld;
    friend class Collider2D;

    void ApplyMass();
    void ReleaseBody();
    // Before a step: takes up the object's pose when something else moved it.
    void SyncToObject();
    // After a step: carries the object along when the simulation moved the body.
    void MoveObject();

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float mass_ = 1;
    float gravityScale_ = 1;
    float drag_ = 0;
    PhysicsWorld* world_ = nullptr;
    size_t slot_ = 0;  // place in the world's list of bodies
    b2Body* body_ = nullptr;
    Vec3 stepStart_{};  // x, y and angle (radians) of the body when the step began
};

}  // namespace platform
