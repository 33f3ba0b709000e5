/*
 * Checks how a Rigidbody2D and its scene object keep each other in step: simulation moves the
 * object, and moving or switching off the object affects the body. Ball builds the usual subject,
 * a body with a small circle, and world gives the number of bodies and point queries as evidence.
 * The later tests cover the step clock and bodies that come from copied or parsed templates.
 */
#include <gtest/gtest.h>

#include "platform/data/ComponentRegistry.h"
#include "platform/data/TemplateReader.h"
#include "platform/loop/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"

using namespace platform;

namespace {

class RigidbodyTest : public ::testing::Test {
  protected:
    Engine engine;
    PhysicsWorld& world = PhysicsWorld::Current();

    // The body type is set before the collider is added. A test that needs other settings changes
    // them on the returned object before it steps the engine.
    SceneObject* Ball(Vec3 at, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
        SceneObject* o = SceneObject::Create("ball");
        o->transform().SetPosition(at);
        o->AddComponent<Rigidbody2D>()->SetBodyType(type);
        o->AddComponent<CircleCollider2D>(0.2f);
        return o;
    }
};

TEST_F(RigidbodyTest, ADynamicBodyFallsUnderGravityAndGoesWithItsObject) {
    SceneObject* ball = Ball({1, 0, 5});
    engine.StepSeconds(1);
    const Vec3 p = ball->transform().position();
    // Free fall gives 4.905 after one second. The tolerance leaves room for stepwise integration:
    // 50 steps of 0.02 s that update velocity before position would give about 5.003.
    EXPECT_NEAR(p.y, -0.5f * 9.81f, 0.2f);
    EXPECT_FLOAT_EQ(p.x, 1);
    EXPECT_FLOAT_EQ(p.z, 5) << "depth stays the object's";
    EXPECT_NEAR(ball->GetComponent<Rigidbody2D>()->velocity().y, -9.81f, 0.2f);
    EXPECT_EQ(world.bodyCount(), 1u);
    Destroy(ball);
    // Destroy only marks the object here, so its body still counts until the next step has run.
    EXPECT_EQ(world.bodyCount(), 1u) << "freed with the object at frame end";
    engine.Step();
    EXPECT_EQ(world.bodyCount(), 0u);
}

TEST_F(RigidbodyTest, BodyKindsAndSettings) {
    // Far apart, so that they do not touch.
    SceneObject* still = Ball({0, 0, 0}, RigidbodyType2D::Static);
    SceneObject* sliding = Ball({10, 0, 0}, RigidbodyType2D::Kinematic);
    sliding->GetComponent<Rigidbody2D>()->SetVelocity({2, 0});
    SceneObject* floating = Ball({20, 0, 0});
    floating->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    SceneObject* damped = Ball({30, 0, 0});
    // Drag slows the fall without stopping it, so this ball is compared with the free one below
    // instead of with a fixed position.
    damped->GetComponent<Rigidbody2D>()->SetDrag(7);
    SceneObject* free = Ball({40, 0, 0});
    engine.StepSeconds(1);
    EXPECT_EQ(still->transform().position(), (Vec3{0, 0, 0}));
    // At 2 units per second for one second, the body goes from x = 10 to 12.
    EXPECT_NEAR(sliding->transform().position().x, 12, 1e-3f);
    EXPECT_EQ(sliding->transform().position().y, 0) << "gravity does not move a kinematic body";
    EXPECT_EQ(floating->transform().position(), (Vec3{20, 0, 0}));
    // Both heights are negative, so greater means fallen less: with the free ball near -4.9, the
    // damped one must stay above about -1.23.
    EXPECT_GT(damped->transform().position().y, free->transform().position().y / 4);
}

TEST_F(RigidbodyTest, ForcesAndImpulsesChangeVelocityByMass) {
    Rigidbody2D* body = Ball({0, 0, 0})->GetComponent<Rigidbody2D>();
    body->SetGravityScale(0);
    body->SetMass(2);
    body->AddForce({10, 0}, ForceMode2D::Impulse);
    // An impulse changes the velocity at once, with no step in between: 10 / 2 = 5.
    EXPECT_FLOAT_EQ(body->velocity().x, 5);
    body->AddForce({0, 100});  // over one step of 0.02 s
    engine.StepFrames(2);
    // A force acts through the step length, giving 100 * 0.02 / 2 = 1. That is one step's worth,
    // so the force must not remain on the body afterwards.
    EXPECT_NEAR(body->velocity().y, 100 * 0.02f / 2, 1e-4f);
}

TEST_F(RigidbodyTest, BodyTakesUpItsObjectsPoseAndSwitchesOffWithIt) {
    // Kinematic, so that gravity cannot carry the ball away from the point being queried.
    SceneObject* ball = Ball({0, 0, 0}, RigidbodyType2D::Kinematic);
    ball->transform().SetPosition({3, 4, 0});
    // The step carries the position set on the transform over to the body.
    engine.Step();
    EXPECT_EQ(world.OverlapPoint({3, 4}), ball->GetComponent<CircleCollider2D>());
    // Switching the object off and on shows in queries straight away, without a step.
    ball->SetActive(false);
    EXPECT_EQ(world.OverlapPoint({3, 4}), nullptr);
    ball->SetActive(true);
    EXPECT_NE(world.OverlapPoint({3, 4}), nullptr);
}

TEST_F(RigidbodyTest, TimeScaleZeroHoldsTheSimulation) {
    SceneObject* ball = Ball({0, 0, 0});
    int steps = 0;
    world.AddStepListener(*ball, [&] { ++steps; });
    engine.StepSeconds(1);
    // One second holds 1 / 0.02 = 50 fixed steps.
    EXPECT_EQ(steps, 50);
    engine.time().SetTimeScale(0);
    const Vec3 before = ball->transform().position();
    engine.StepSeconds(1);
    // Exact equality is meant: with time held, not even a tiny movement is allowed.
    EXPECT_EQ(ball->transform().position(), before);
    EXPECT_EQ(steps, 50);
}

TEST_F(RigidbodyTest, ATemplatesBodyAndColliderAreCopiedWithTheirSettings) {
    auto prefab = SceneObject::CreateDetached("holder");
    prefab->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    prefab->AddComponent<CircleCollider2D>(0.65f)->SetTrigger(true);
    EXPECT_EQ(world.bodyCount(), 0u) << "a detached template simulates nothing";
    SceneObject* copy = Instantiate(*prefab, Vec3{1, 1, 0});
    ASSERT_NE(copy->GetComponent<Rigidbody2D>(), nullptr);
    EXPECT_EQ(copy->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_FLOAT_EQ(copy->GetComponent<CircleCollider2D>()->radius(), 0.65f);
    EXPECT_TRUE(copy->GetComponent<CircleCollider2D>()->isTrigger());
    engine.Step();
    EXPECT_EQ(world.bodyCount(), 1u);
    // The point is 0.6 from the copy's centre, inside a radius of 0.65, so the query depends on
    // the copied radius. It also shows that point queries find triggers.
    EXPECT_EQ(world.OverlapPoint({1.6f, 1}), copy->GetComponent<CircleCollider2D>());
}

TEST_F(RigidbodyTest, TemplatesSetTheBodyAndItsColliders) {
    // The reader has to know the types named in the template text, so they are registered before
    // anything is read.
    RegisterComponent<Rigidbody2D>();
    RegisterComponent<CircleCollider2D>();
    RegisterComponent<BoxCollider2D>();
    std::string error;
    const auto holder = ReadTemplateText(R"({"name": "BubbleHolder", "components": [
        {"type": "Rigidbody2D", "bodyType": "Kinematic", "mass": 2, "gravityScale": 0.5},
        {"type": "CircleCollider2D", "radius": 0.65, "isTrigger": true},
        {"type": "BoxCollider2D", "size": [2, 3]}]})",
                                         &error);
    // Stops the test with the reader's message, since the lines below dereference the holder.
    ASSERT_NE(holder, nullptr) << error;
    const Rigidbody2D* body = holder->GetComponent<Rigidbody2D>();
    EXPECT_EQ(body->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_EQ(body->mass(), 2);
    EXPECT_EQ(body->gravityScale(), 0.5f);
    EXPECT_FLOAT_EQ(holder->GetComponent<CircleCollider2D>()->radius(), 0.65f);
    EXPECT_TRUE(holder->GetComponent<CircleCollider2D>()->isTrigger());
    EXPECT_EQ(holder->GetComponent<BoxCollider2D>()->size(), (Vec2{2, 3}));
    // An unknown body type makes the whole read fail instead of falling back to a default, and the
    // message names the field at fault.
    EXPECT_EQ(
        ReadTemplateText(R"({"name": "x", "components": [{"type": "Rigidbody2D", "bodyType": "Floating"}]})",
                         &error),
        nullptr);
    EXPECT_NE(error.find("bodyType"), std::string::npos) << error;
}

}  // namespace
