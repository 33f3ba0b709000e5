/*
 * Keeps one Box2D fixture matching a collider component. Setters and enabling just mark it dirty;
 * Sync, run by the world before steps and queries, then picks the body to attach to and rebuilds
 * the fixture if something changed. Without a Rigidbody2D body on the object, the collider owns a
 * static body. Changes to a rigidbody's fixtures are followed by ApplyMass, since Box2D recomputes
 * mass from the shapes.
 */
#include "platform/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/SceneObject.h"

namespace platform {
namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;
// Box2D needs shapes of some size; a zero radius or side becomes this.
constexpr float kMinExtent = 1e-4f;

// Absolute values keep a mirrored object's shape valid: a scale of -2 counts as 2.
Vec2 PlanarScale(const Transform& t) {
    const Vec3 s = t.lossyScale();
    return {std::fabs(s.x), std::fabs(s.y)};
}

}  // namespace

// The world, fixture and own body stay null, so the copy shares no Box2D object with its source.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other), shape_(other.shape_), size_(other.size_), trigger_(other.trigger_) {}

void Collider2D::SetTrigger(bool trigger) {
    trigger_ = trigger;
    dirty_ = true;
}

void Collider2D::SetShapeSize(Vec2 size) {
    size_ = size;
    dirty_ = true;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return gameObject().GetComponent<Rigidbody2D>();
}

void Collider2D::Awake() {
    world_ = &PhysicsWorld::Current();
    order_ = world_->Add(*this);
}

void Collider2D::OnEnable() {
    dirty_ = true;
}

void Collider2D::OnDisable() {
    ReleaseFixture();
}

// Releasing twice is harmless, as after OnDisable. world_ is null if Awake did not run.
void Collider2D::OnDestroy() {
    ReleaseFixture();
    if (world_) world_->Remove(*this);
}

b2Body* Collider2D::HostBody() const {
    const Rigidbody2D* body = attachedRigidbody();
    return body && body->body_ ? body->body_ : nullptr;
}

void Collider2D::Sync() {
    if (!isActiveAndEnabled()) {
        ReleaseFixture();
        return;
    }
    b2Body* host = HostBody();
    // A rigidbody has appeared since the last sync, so the standalone body goes, along with its
    // fixture.
    if (host && ownBody_) ReleaseFixture();
    if (!host) {
        if (!ownBody_) {
            b2BodyDef def;
            def.type = b2_staticBody;
            ownBody_ = world_->world().CreateBody(&def);
        }
        host = ownBody_;
        const Vec3 p = transform().position();
        const float angle = transform().eulerAngles().z * kRadiansPerDegree;
        // Skips the call for a collider that has not moved.
        if (ownBody_->GetPosition() != b2Vec2(p.x, p.y) || ownBody_->GetAngle() != angle) {
            ownBody_->SetTransform({p.x, p.y}, angle);
        }
    }
    const Vec2 scale = PlanarScale(transform());
    // Box2D shapes do not scale with the object, so a changed scale forces a rebuild just as a
    // dirty flag does.
    if (fixture_ && fixture_->GetBody() == host && !dirty_ && scale == builtScale_) return;
    if (fixture_) {
        b2Body* old = fixture_->GetBody();
        old->DestroyFixture(fixture_);
        fixture_ = nullptr;
        if (Rigidbody2D* body = attachedRigidbody(); body && body->body_ == old) body->ApplyMass();
    }
    CreateFixture(*host, scale);
}

void Collider2D::CreateFixture(b2Body& host, Vec2 scale) {
    b2CircleShape circle;
    b2PolygonShape box;
    b2FixtureDef def;
    if (shape_ == Shape::Circle) {
        // A circle cannot stretch, so the larger scale wins: radius 0.5 at scale (2, 3) becomes
        // 1.5.
        circle.m_radius = std::max(size_.x * std::max(scale.x, scale.y), kMinExtent);
        def.shape = &circle;
    } else {
        // SetAsBox takes half extents: width 3 at scale 2 gives 3.
        box.SetAsBox(std::max(size_.x * scale.x / 2, kMinExtent),
                     std::max(size_.y * scale.y / 2, kMinExtent));
        def.shape = &box;
    }
    def.isSensor = trigger_;
    // Any positive density works here, because ApplyMass rescales the total to the rigidbody's own
    // mass.
    def.density = 1;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixture_ = host.CreateFixture(&def);
    builtScale_ = scale;
    dirty_ = false;
    if (Rigidbody2D* body = attachedRigidbody(); body && body->body_ == &host) body->ApplyMass();
}

void Collider2D::ReleaseFixture() {
    if (fixture_) {
        b2Body* host = fixture_->GetBody();
        // A fixture on the own body is left to DestroyBody below, which frees it with the body.
        if (host != ownBody_) {
            host->DestroyFixture(fixture_);
            if (Rigidbody2D* body = attachedRigidbody(); body && body->body_ == host) body->ApplyMass();
        }
        fixture_ = nullptr;
    }
    if (ownBody_) {
        world_->world().DestroyBody(ownBody_);
        ownBody_ = nullptr;
    }
    dirty_ = true;
}

}  // namespace platform
