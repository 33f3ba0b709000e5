/*
 * Runs Box2D at a fixed step and keeps it in line with the scene. RunStage turns frame time into
 * steps; a step pushes object poses into bodies and fixtures, simulates, writes poses back, then
 * hands out contacts and calls step listeners. Point and ray queries push poses first too, so they
 * may rebuild fixtures. Bodies and colliders are held as raw pointers, which their components
 * withdraw through Remove.
 */
#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/loop/EngineService.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ContactHandler2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/SceneObject.h"

namespace platform {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// A long frame (a stall, a debugger) does at most this many steps; the rest of its time is dropped.
constexpr int kMaxStepsPerFrame = 8;
constexpr Vec2 kDefaultGravity{0, -9.81f};

// Reverses the cast in Collider2D::CreateFixture, which stores a Collider2D pointer; both sides
// must use that same type.
Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

// Layer 3 gives bit 8, which a mask of 12 accepts. A layer outside 0 to 31 gives no bit, so even
// kAllLayers rejects it.
bool Accepts(const Collider2D& collider, LayerMask layers) {
    return collider.IsAlive() && (LayerBit(collider.gameObject().layer()) & layers) != 0;
}

// Calls `fn` on every live contact handler of the object, as long as both colliders live.
template <class Fn>
void Notify(Collider2D& self, const Ref<Collider2D>& other, Fn&& fn) {
    // Collected before any call, because a handler may add or remove components and upset the list
    // being walked.
    std::vector<std::pair<Ref<Component>, ContactHandler2D*>> handlers;
    for (const auto& c : self.gameObject().components()) {
        if (auto* handler = dynamic_cast<ContactHandler2D*>(c.get()); handler && c->IsAlive()) {
            handlers.emplace_back(c.get(), handler);
        }
    }
    const Ref<Collider2D> selfRef(&self);
    for (const auto& [component, handler] : handlers) {
        // Checked before each call, since the previous handler may have destroyed a component or
        // either collider.
        if (!component || !selfRef || !other) return;
        fn(*handler);
    }
}

}  // namespace

// Box2D reports contacts in the middle of its step, when nothing may change the world: they are kept
// here and handed out once the step is over.
class PhysicsWorld::ContactQueue final : public b2ContactListener {
  public:
    void BeginContact(b2Contact* contact) override { Record(contact, true); }
    void EndContact(b2Contact* contact) override { Record(contact, false); }

    // Step sets this around the Box2D step alone.
    bool recording = false;

    void Dispatch() {
        // Taking the list out leaves events_ empty and keeps this loop independent of it while
        // handlers run.
        const auto events = std::exchange(events_, {});
        for (const Event& e : events) {
            if (!e.a || !e.b) continue;
            // The collider made first hears first, whichever way round Box2D paired them.
            const bool swap = e.b->order_ < e.a->order_;
            const Ref<Collider2D>& first = swap ? e.b : e.a;
            const Ref<Collider2D>& second = swap ? e.a : e.b;
            // Box2D's normal points from its fixture A to B. If B was made first, it is flipped to
            // point from B to A, and the second delivery flips it again, so each side sees it
            // pointing at the other.
            const Vec2 normal = swap ? -e.normal : e.normal;
            Deliver(*first, second, e, normal);
            // The first delivery may have destroyed either collider.
            if (first && second) Deliver(*second, first, e, -normal);
        }
    }

  private:
    struct Event {
        // Refs rather than pointers, so Dispatch can tell when a collider has died since the
        // contact was recorded.
        Ref<Collider2D> a, b;
        bool begin;
        bool trigger;
        Vec2 point, normal;
    };

    // Ends reported while fixtures are torn down outside a step (a collider switched off) are not news.
    void Record(b2Contact* contact, bool begin) {
        if (!recording) return;
        Event e{ColliderOf(contact->GetFixtureA()),
                ColliderOf(contact->GetFixtureB()),
                begin,
                contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor(),
                {},
                {}};
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        // Without manifold points, as with sensors, Box2D gives no usable position or normal, and
        // both stay zero.
        if (contact->GetManifold()->pointCount > 0) {
            e.point = {manifold.points[0].x, manifold.points[0].y};
            e.normal = {manifold.normal.x, manifold.normal.y};
        }
        events_.push_back(std::move(e));
    }

    static void Deliver(Collider2D& self, const Ref<Collider2D>& other, const Event& e, Vec2 normal) {
        Notify(self, other, [&](ContactHandler2D& h) {
            if (e.trigger) {
                e.begin ? h.OnTriggerEnter2D(*other) : h.OnTriggerExit2D(*other);
                return;
            }
            const Contact2D contact{self, *other, e.point, normal};
            e.begin ? h.OnCollisionEnter2D(contact) : h.OnCollisionExit2D(contact);
        });
    }

    std::vector<Event> events_;
};

PhysicsWorld::PhysicsWorld(Engine& engine)
    : time_(engine.time()),
      world_(std::make_unique<b2World>(b2Vec2(kDefaultGravity.x, kDefaultGravity.y))),
      contacts_(std::make_unique<ContactQueue>()) {
    // Box2D keeps just the raw pointer; contacts_ owns the listener.
    world_->SetContactListener(contacts_.get());
}

// Defined here, where b2World and ContactQueue are complete types, as the unique_ptr members need.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Current() {
    return ServiceOf<PhysicsWorld>(Engine::Current());
}

Vec2 PhysicsWorld::gravity() const {
    const b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    world_->SetGravity({gravity.x, gravity.y});
}

void PhysicsWorld::SetFixedStep(double seconds) {
    // Zero, negative and NaN values fall back to the default. A step of zero would not use up any
    // accumulated time in RunStage.
    fixedStep_ = seconds > 0 ? seconds : kDefaultFixedStep;
}

size_t PhysicsWorld::bodyCount() const {
    return static_cast<size_t>(world_->GetBodyCount());
}

void PhysicsWorld::Add(Rigidbody2D& body) {
    body.slot_ = bodies_.size();
    bodies_.push_back(&body);
}

void PhysicsWorld::Remove(Rigidbody2D& body) {
    // Ignores a body that is not registered, such as one already removed: its slot is out of range
    // or holds something else.
    if (body.slot_ >= bodies_.size() || bodies_[body.slot_] != &body) return;
    bodies_[body.slot_] = nullptr;
    holes_ = true;
}

uint64_t PhysicsWorld::Add(Collider2D& collider) {
    collider.slot_ = colliders_.size();
    colliders_.push_back(&collider);
    // Slots shift when holes close, so ties are broken by this number, which is not reused.
    return nextOrder_++;
}

void PhysicsWorld::Remove(Collider2D& collider) {
    if (collider.slot_ >= colliders_.size() || colliders_[collider.slot_] != &collider) return;
    colliders_[collider.slot_] = nullptr;
    holes_ = true;
}

// Must run before the lists are walked, since the loops dereference every entry. Order is kept and
// slots are renumbered: [A, null, C] becomes [A, C], and C moves from slot 2 to 1.
void PhysicsWorld::CloseHoles() {
    if (!holes_) return;
    holes_ = false;
    std::erase(bodies_, nullptr);
    std::erase(colliders_, nullptr);
    for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->slot_ = i;
    for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->slot_ = i;
}

// Time short of a full step carries over: a 0.05 s frame at a 0.02 s step runs two steps and keeps
// 0.01.
void PhysicsWorld::RunStage() {
    accumulated_ += time_.deltaTime();
    int steps = 0;
    // The small margin stops rounding error from putting off a step that is due.
    while (accumulated_ + 1e-9 >= fixedStep_) {
        // The ninth pass ends the loop: a 0.5 s frame runs eight steps of 0.02 and drops the other
        // 0.34 s.
        if (steps++ == kMaxStepsPerFrame) {
            accumulated_ = 0;
            break;
        }
        accumulated_ -= fixedStep_;
        Step();
    }
}

void PhysicsWorld::Step() {
    SyncFromScene();
    contacts_->recording = true;
    world_->Step(static_cast<float>(fixedStep_), kVelocityIterations, kPositionIterations);
    contacts_->recording = false;
    // Objects move before contacts go out, so handlers and step listeners see the poses the step
    // produced.
    WriteBack();
    contacts_->Dispatch();
    RunStepListeners();
}

void PhysicsWorld::SyncFromScene() {
    CloseHoles();
    // Bodies go first: one whose component has died releases its Box2D body here and clears its
    // colliders' fixture pointers before they sync.
    for (Rigidbody2D* body : bodies_) body->SyncToObject();
    for (Collider2D* collider : colliders_) collider->Sync();
}

void PhysicsWorld::WriteBack() {
    CloseHoles();
    for (Rigidbody2D* body : bodies_) body->MoveObject();
}

void PhysicsWorld::RunStepListeners() {
    std::erase_if(listeners_, [](const StepListener& l) { return !l.owner->alive; });
    // Actions may add or remove listeners, so a copy is walked and such changes count from the
    // next step.
    const auto listeners = listeners_;
    for (const StepListener& l : listeners) {
        // An earlier action may have ended this owner's life. The shared flag can still be read
        // after the owner is gone.
        if (l.owner->alive) l.action();
    }
}

int PhysicsWorld::AddStepListener(const Living& owner, std::function<void()> action) {
    const int id = nextListenerId_++;
    listeners_.push_back({id, owner.Life(), std::move(action)});
    return id;
}

void PhysicsWorld::RemoveStepListener(int id) {
    std::erase_if(listeners_, [id](const StepListener& l) { return l.id == id; });
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 point, LayerMask layers) {
    SyncFromScene();
    struct Query final : b2QueryCallback {
        b2Vec2 p;
        LayerMask layers;
        Collider2D* best = nullptr;
        float bestZ = 0;
        bool ReportFixture(b2Fixture* fixture) override {
            Collider2D* c = ColliderOf(fixture);
            // The area query matches bounding boxes only, so TestPoint decides on the real shape.
            // Returning true continues the search, since a later fixture may win.
            if (!Accepts(*c, layers) || !fixture->TestPoint(p)) return true;
            const float z = c->transform().position().z;
            // Of two hits at z 1 and z 3, the one at 1 wins; at equal z, the lower order_ wins.
            if (!best || z < bestZ || (z == bestZ && c->order_ < best->order_)) {
                best = c;
                bestZ = z;
            }
            return true;
        }
    } query;
    query.p = {point.x, point.y};
    query.layers = layers;
    constexpr float kReach = 1e-4f;
    b2AABB box;
    box.lowerBound = {point.x - kReach, point.y - kReach};
    box.upperBound = {point.x + kReach, point.y + kReach};
    world_->QueryAABB(&query, box);
    return query.best;
}

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask layers) {
    const Vec2 dir = direction.Normalized();
    // Box2D needs a ray of some length. Writing the test as a negation also turns away a NaN
    // distance.
    if (dir.Length() == 0 || !(distance > 0)) return {};
    SyncFromScene();
    struct Cast final : b2RayCastCallback {
        LayerMask layers;
        RaycastHit2D hit;
        // Fractions along the ray run from 0 to 1, so any first hit beats 2.
        float best = 2;
        float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            Collider2D* c = ColliderOf(fixture);
            // Box2D takes -1 as leave this fixture out and carry on with the ray unchanged.
            if (!Accepts(*c, layers)) return -1;
            if (fraction < best) {
                best = fraction;
                hit.collider = c;
                hit.point = {point.x, point.y};
                hit.normal = {normal.x, normal.y};
            }
            // Cuts the ray off at this hit, so fixtures farther away need not be reported.
            return fraction;
        }
    } cast;
    cast.layers = layers;
    const Vec2 end = origin + dir * distance;
    world_->RayCast(&cast, {origin.x, origin.y}, {end.x, end.y});
    // A hit at fraction 0.25 of an 8 unit ray lies 2 units away.
    if (cast.hit) cast.hit.distance = cast.best * distance;
    return cast.hit;
}

}  // namespace platform
