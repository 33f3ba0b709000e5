#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Vec.h"
#include "platform/loop/Engine.h"
#include "platform/scene/Ref.h"

class b2Body;
class b2World;

namespace platform {

class Collider2D;
class Rigidbody2D;

// A set of scene layers, one bit per layer number.
using LayerMask = uint32_t;
inline constexpr LayerMask kAllLayers = ~LayerMask{0};
constexpr LayerMask LayerBit(int layer) {
    return layer >= 0 && layer < 32 ? LayerMask{1} << layer : 0;
}

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
};

// The 2D physics of one engine (Box2D underneath). It steps at a fixed rate on scaled time in the physics
// phase of the frame, as many steps as the frame's time holds; before each step bodies and colliders take
// up the poses their objects were given, after it dynamic bodies move their objects, then contacts are
// reported and step listeners run. Queries see the objects' current poses.
class PhysicsWorld {
  public:
    static constexpr Stage kStage = Stage::Physics;
    static constexpr double kDefaultFixedStep = 0.02;
    static constexpr float kMaxRayDistance = 1e4f;

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the current engine.
    static PhysicsWorld& Current();

    Vec2 gravity() const;
    void SetGravity(Vec2 gravity);
    double fixedStep() const { return fixedStep_; }
    void SetFixedStep(double seconds);

    // The collider containing `point` on one of `layers`; of several, the one whose object has the lowest
    // world z, then the one made first. Null when none.
    Collider2D* OverlapPoint(Vec2 point, LayerMask layers = kAllLayers);
    // The nearest collider on `layers` that the ray meets within `distance`. A collider that contains the
    // origin is not met.
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kMaxRayDistance,
                         LayerMask layers = kAllLayers);
    // Runs `action` after every physics step while `owner` lives.
    int AddStepListener(const Living& owner, std::function<void()> action);
    void RemoveStepListener(int id);

    // Bodies in the simulation, standalone colliders' own bodies included.
    size_t bodyCount() const;

    void RunStage();

  private:
    friend class Rigidbody2D;
    friend class Collider2D;
    class ContactQueue;
    struct StepListener {
        int id;
        std::shared_ptr<LifeFlag> owner;
        std::function<void()> action;
    };

    b2World& world() { return *world_; }
    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);
    uint64_t Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    // Puts bodies and colliders where their objects now are.
    void SyncFromScene();
    void Step();
    void WriteBack();
    void RunStepListeners();
    void CloseHoles();

    const Time& time_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<ContactQueue> contacts_;
    // In the order they joined. One that leaves leaves a hole, closed at the next step, so a
    // teardown of many stays linear.
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    bool holes_ = false;
    std::vector<StepListener> listeners_;
    double fixedStep_ = kDefaultFixedStep;
    double accumulated_ = 0;
    uint64_t nextOrder_ = 1;
    int nextListenerId_ = 1;
};

}  // namespace platform
