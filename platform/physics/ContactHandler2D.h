#pragma once

#include "platform/core/Vec.h"

namespace platform {

class Collider2D;

// Two colliders that touch, seen from one of them.
struct Contact2D {
    Collider2D& self;
    Collider2D& other;
    Vec2 point;   // where they touch (world), when the shapes give one
    Vec2 normal;  // from self towards other
};

// Components that want to hear about the contacts of their object's colliders implement this. Calls come
// after the physics step in which the contact began or ended, only while both colliders live. Touches
// involving a trigger are reported as trigger calls, the others as collision calls.
class ContactHandler2D {
  public:
    virtual void OnCollisionEnter2D(const Contact2D&) {}
    virtual void OnCollisionExit2D(const Contact2D&) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

  protected:
    ~ContactHandler2D() = default;
};

}  // namespace platform
