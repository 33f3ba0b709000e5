/*
 * Ties a Box2D body to a scene object. Awake creates the body switched off, and enabling turns it
 * on. Around each step the world calls SyncToObject, which takes the object's pose if it differs
 * and notes the starting pose, then MoveObject, which writes the pose back if the step changed it.
 * Settings are kept in fields as well as in the body, so they can be set before Awake, while
 * velocities live in the body alone.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>
#include <utility>

#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneObject.h"

namespace platform {
namespace {

constexpr float kDegreesPerRadian = 180 / std::numbers::pi_v<float>;
// Floor for masses: zero or a negative value becomes this.
constexpr float kMinMass = 1e-4f;
// Poses closer than this are the same pose: writing a body's pose to its object and reading it back
// through the parent chain is not exact.
constexpr float kPoseTolerance = 1e-4f;

b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        default:
            return b2_dynamicBody;
    }
}

Vec3 BodyPose(const b2Body& body) {
    return {body.GetPosition().x, body.GetPosition().y, body.GetAngle()};
}

// Gives x, y and radians, the same form as BodyPose, so the two can be compared directly.
Vec3 ObjectPose(const Transform& t) {
    const Vec3 p = t.position();
    return {p.x, p.y, t.eulerAngles().z / kDegreesPerRadian};
}

}  // namespace

// Names must match exactly, including case. On a mismatch or a non-string value, out keeps what it
// had and the failure is reported.
bool ReadScalar(const Json& json, RigidbodyType2D& out, detail::ReadFailure& failure) {
    static constexpr std::pair<std::string_view, RigidbodyType2D> kNames[] = {
        {"Dynamic", RigidbodyType2D::Dynamic},
        {"Kinematic", RigidbodyType2D::Kinematic},
        {"Static", RigidbodyType2D::Static},
    };
    if (json.is_string()) {
        for (const auto& [name, type] : kNames) {
            if (json.get<std::string>() == name) {
                out = type;
                return true;
            }
        }
    }
    return detail::FailType(json, "\"Dynamic\", \"Kinematic\" or \"Static\"", failure);
}

// Only the settings are copied. The copy makes its own body in Awake, and the source's velocity
// does not carry over.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Copyable<Rigidbody2D>(other),
      type_(other.type_),
      mass_(other.mass_),
      gravityScale_(other.gravityScale_),
      drag_(other.drag_) {}

void Rigidbody2D::Awake() {
    world_ = &PhysicsWorld::Current();
    // A template may have set anything.
    mass_ = std::max(mass_, kMinMass);
    drag_ = std::max(drag_, 0.0f);
    const Vec3 pose = ObjectPose(transform());
    b2BodyDef def;
    def.type = ToBox2D(type_);
    def.position = {pose.x, pose.y};
    def.angle = pose.z;
    def.gravityScale = gravityScale_;
    def.linearDamping = drag_;
    // Kept out of the simulation until OnEnable, so an object that starts inactive does not
    // collide.
    def.enabled = false;
    body_ = world_->world().CreateBody(&def);
    ApplyMass();
    world_->Add(*this);
}

void Rigidbody2D::OnEnable() {
    if (!body_) return;
    SyncToObject();
    body_->SetEnabled(true);
}

void Rigidbody2D::OnDisable() {
    if (body_) body_->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() {
    // Does nothing if SyncToObject has already released the body of a dying component.
    ReleaseBody();
    if (world_) world_->Remove(*this);
}

void Rigidbody2D::ReleaseBody() {
    if (!body_) return;
    // The body takes its fixtures with it: the colliders on it must not touch theirs again.
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
        auto* collider = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
        if (collider && collider->fixture_ == f) collider->fixture_ = nullptr;
    }
    world_->world().DestroyBody(body_);
    body_ = nullptr;
}

void Rigidbody2D::SyncToObject() {
    if (!body_) return;
    if (!IsAlive()) {
        ReleaseBody();  // destroyed this frame: out of the simulation at once
        return;
    }
    if (!body_->IsEnabled()) return;
    const Vec3 pose = ObjectPose(transform());
    const Vec3 now = BodyPose(*body_);
    // A drift of 0.00005 leaves the body alone; a move of 0.01 repositions it. An exact test could
    // reset the body over mere rounding.
    if (std::fabs(pose.x - now.x) > kPoseTolerance || std::fabs(pose.y - now.y) > kPoseTolerance ||
        std::fabs(pose.z - now.z) > kPoseTolerance) {
        body_->SetTransform({pose.x, pose.y}, pose.z);
    }
    // Read from the body rather than the object, so that MoveObject's exact comparison fails only
    // if the step really moved it.
    stepStart_ = BodyPose(*body_);
}

void Rigidbody2D::MoveObject() {
    if (!body_ || !body_->IsEnabled() || !IsAlive() || type_ == RigidbodyType2D::Static) return;
    const Vec3 pose = BodyPose(*body_);
    // A body at rest leaves its object's transform unwritten.
    if (pose == stepStart_) return;
    Transform& t = transform();
    // The simulation is flat, so the object's z and its x and y rotation are kept.
    t.SetPosition({pose.x, pose.y, t.position().z});
    const Vec3 euler = t.eulerAngles();
    t.SetEulerAngles({euler.x, euler.y, pose.z * kDegreesPerRadian});
}

// Has to follow each fixture or type change, because Box2D then recomputes mass from the shapes
// and loses the value set here.
void Rigidbody2D::ApplyMass() {
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
    // Discards the earlier override, so the inertia below comes from the present fixtures. A 2 by
    // 1 box at density 1 has mass 2; with mass_ at 6, its inertia is tripled.
    body_->ResetMassData();
    b2MassData data;
    body_->GetMassData(&data);
    // The shapes give the spread of the mass (its inertia); its amount is ours.
    data.I = data.mass > 0 ? data.I * mass_ / data.mass : 0;
    data.mass = mass_;
    body_->SetMassData(&data);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    type_ = type;
    if (!body_) return;
    body_->SetType(ToBox2D(type));
    ApplyMass();
}

// Before Awake this just stores the value, as ApplyMass returns without a body.
void Rigidbody2D::SetMass(float mass) {
    mass_ = std::max(mass, kMinMass);
    ApplyMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetDrag(float drag) {
    drag_ = std::max(drag, 0.0f);
    if (body_) body_->SetLinearDamping(drag_);
}

Vec2 Rigidbody2D::velocity() const {
    if (!body_) return {};
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    // Without a body the velocity is dropped, not kept for later.
    if (body_) body_->SetLinearVelocity({velocity.x, velocity.y});
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kDegreesPerRadian : 0;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    // Box2D works in radians: 180 degrees per second becomes pi.
    if (body_) body_->SetAngularVelocity(degreesPerSecond / kDegreesPerRadian);
}

// Both modes act at the centre of mass, so they add no spin, and the true argument wakes a
// sleeping body. With mass 1, no drag and a 0.02 s step, a force of 10 adds 0.2 to the speed,
// while an impulse of 10 adds 10 at once.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Impulse) {
        body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    } else {
        body_->ApplyForceToCenter({force.x, force.y}, true);
    }
}

}  // namespace platform
