/*
 * Places colliders in a fresh world and asks it questions by ray and by point, checking which
 * collider answers and where it was hit. The tests create objects through Collider and query the
 * world directly, mostly without stepping the engine, since queries must reflect the present state
 * of the scene. Only the test of a moving body needs simulated time.
 */
#include <gtest/gtest.h>

#include "platform/loop/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/SceneObject.h"

using namespace platform;

namespace {

constexpr int kBubbleLayer = 8;
constexpr int kWallLayer = 9;

class QueryTest : public ::testing::Test {
  protected:
    Engine engine;
    // Members are initialised in the order declared, so the Engine is already constructed when
    // Current() is called; keep this below it.
    PhysicsWorld& world = PhysicsWorld::Current();

    // Returns the new component rather than its object, so that a test can compare it with a
    // query's result. The extra arguments go to the component's constructor.
    template <class C, class... Args>
    C* Collider(const char* name, Vec3 at, int layer, Args... args) {
        SceneObject* o = SceneObject::Create(name);
        o->transform().SetPosition(at);
        o->SetLayer(layer);
        return o->AddComponent<C>(args...);
    }
};

TEST_F(QueryTest, ARayHitsTheNearestColliderOnItsLayers) {
    auto* near = Collider<CircleCollider2D>("near", {0, 2, 0}, kWallLayer, 0.5f);
    auto* far = Collider<CircleCollider2D>("far", {0, 5, 0}, kBubbleLayer, 0.5f);
    // Shares the far circle's layer but spans x from 2.5 to 3.5, so a ray straight up from the
    // origin must pass it by.
    Collider<CircleCollider2D>("beside", {3, 3, 0}, kBubbleLayer, 0.5f);
    struct Case {
        LayerMask layers;
        float distance;
        Collider2D* hit;
        float y;
    };
    // The circles' undersides are at 2 - 0.5 = 1.5 and 5 - 0.5 = 4.5. A ray of length 4 therefore
    // ends short of the far one, and no collider is on layer 3.
    const Case cases[] = {
        {kAllLayers, 20, near, 1.5f},
        {LayerBit(kBubbleLayer), 20, far, 4.5f},
        {LayerBit(kBubbleLayer), 4, nullptr, 0},
        {LayerBit(3), 20, nullptr, 0},
    };
    for (const Case& c : cases) {
        const RaycastHit2D hit = world.Raycast({0, 0}, {0, 1}, c.distance, c.layers);
        EXPECT_EQ(hit.collider, c.hit);
        if (!hit) continue;
        EXPECT_NEAR(hit.point.y, c.y, 1e-4f);
        // The ray starts at the origin and runs straight up, so its length equals the y of the hit
        // point.
        EXPECT_NEAR(hit.distance, c.y, 1e-4f);
        EXPECT_TRUE(NearlyEqual(hit.normal, {0, -1}));
    }
}

TEST_F(QueryTest, RaysSeeObjectsWhereTheyAreNowAndSkipDisabledColliders) {
    auto* box = Collider<BoxCollider2D>("wall", {5, 0, 0}, kWallLayer, Vec2{1, 10});
    const RaycastHit2D before = world.Raycast({0, 0}, {1, 0}, 20);
    EXPECT_NEAR(before.point.x, 4.5f, 1e-4f);
    box->transform().SetPosition({8, 0, 0});
    // The box is now 2 wide around x = 8, so its near face is at 7; at first it was 5 - 0.5 = 4.5.
    box->transform().SetLocalScale({2, 1, 1});
    EXPECT_NEAR(world.Raycast({0, 0}, {1, 0}, 20).point.x, 7, 1e-4f) << "moved and widened, no step needed";
    box->SetEnabled(false);
    EXPECT_FALSE(world.Raycast({0, 0}, {1, 0}, 20));
    EXPECT_FALSE(world.Raycast({0, 0}, {0, 0}, 20)) << "no direction, no ray";
}

TEST_F(QueryTest, AnAngledRayReflectsOffAWallNormal) {
    Collider<BoxCollider2D>("left wall", {-3, 0, 0}, kWallLayer, Vec2{1, 20});
    // At 45 degrees the ray climbs as far as it goes sideways: it meets the wall's right face at x
    // = -3 + 0.5 = -2.5, and so at y = 2.5.
    const Vec2 dir = Vec2{-1, 1}.Normalized();
    const RaycastHit2D hit = world.Raycast({0, 0}, dir, 20);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point.x, -2.5f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-4f);
    EXPECT_TRUE(NearlyEqual(hit.normal, {1, 0}));
}

TEST_F(QueryTest, OverlapPointPicksTheLowestDepthThenTheFirstMade) {
    auto* touch = Collider<BoxCollider2D>("Touch", {0, 0, 0}, 5, Vec2{10, 6});
    auto* swap = Collider<BoxCollider2D>("Shoot", {0, -2, -1}, 5, Vec2{2, 2});
    auto* twin = Collider<BoxCollider2D>("Twin", {0, 0, 0}, 5, Vec2{10, 6});
    // All three boxes contain this point; the one at z = -1 wins although it was made second.
    EXPECT_EQ(world.OverlapPoint({0, -2}), swap);
    EXPECT_EQ(world.OverlapPoint({3, 2}), touch) << "of equal depth, the first made";
    EXPECT_EQ(world.OverlapPoint({3, 2}, LayerBit(4)), nullptr);
    // The wide boxes end at x = 5, so this point lies outside them.
    EXPECT_EQ(world.OverlapPoint({6, 0}), nullptr);
    Destroy(touch->gameObject().GetComponent<BoxCollider2D>());
    EXPECT_EQ(world.OverlapPoint({3, 2}), twin) << "a destroyed collider is gone at once";
}

TEST_F(QueryTest, CollidersOnABodyMoveWithIt) {
    SceneObject* ball = SceneObject::Create("ball");
    // The collider is added before the body on purpose, so that it has to be handed over when the
    // Rigidbody2D arrives.
    ball->AddComponent<CircleCollider2D>(0.25f);
    ball->AddComponent<Rigidbody2D>()->SetGravityScale(0);
    ball->GetComponent<Rigidbody2D>()->SetVelocity({0, 5});
    engine.StepSeconds(1);
    EXPECT_EQ(world.bodyCount(), 1u) << "the collider moved from its own static body onto the body";
    EXPECT_EQ(world.OverlapPoint(ball->transform().position().xy()), ball->GetComponent<CircleCollider2D>());
    EXPECT_NEAR(ball->transform().position().y, 5, 1e-3f);
}

}  // namespace
