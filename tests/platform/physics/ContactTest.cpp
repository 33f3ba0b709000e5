/*
 * Drops a ball onto a fixed box and checks which contact callbacks arrive, in what order and how
 * often. Falling and Floor both attach a Recorder, and the Recorders of a test append to the
 * fixture's one log, so comparing the whole vector checks order and count across both objects. A
 * test builds its objects, steps the engine and reads the log last.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/loop/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/ContactHandler2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/SceneObject.h"

using namespace platform;

namespace {

class Recorder : public Component, public ContactHandler2D {
  public:
    explicit Recorder(std::vector<std::string>& log) : log_(log) {}
    void OnCollisionEnter2D(const Contact2D& c) override {
        log_.push_back(gameObject().name() + " hits " + c.other.gameObject().name());
        normal = c.normal;
    }
    void OnCollisionExit2D(const Contact2D& c) override {
        log_.push_back(gameObject().name() + " leaves " + c.other.gameObject().name());
    }
    void OnTriggerEnter2D(Collider2D& other) override {
        log_.push_back(gameObject().name() + " enters " + other.gameObject().name());
    }
    void OnTriggerExit2D(Collider2D& other) override {
        log_.push_back(gameObject().name() + " exits " + other.gameObject().name());
    }
    // Holds the normal of the latest collision entered; the trigger callbacks receive no contact
    // and leave it alone.
    Vec2 normal;

  private:
    std::vector<std::string>& log_;
};

class ContactTest : public ::testing::Test {
  protected:
    Engine engine;
    std::vector<std::string> log;

    SceneObject* Falling(const char* name, Vec3 at) {
        SceneObject* o = SceneObject::Create(name);
        o->transform().SetPosition(at);
        o->AddComponent<Rigidbody2D>();
        o->AddComponent<CircleCollider2D>(0.25f);
        o->AddComponent<Recorder>(log);
        return o;
    }
    // Without a Rigidbody2D the box stays put. It is 1 high, so at y = -1 it reaches from -1.5 to
    // -0.5.
    SceneObject* Floor(const char* name, float y, bool trigger) {
        SceneObject* o = SceneObject::Create(name);
        o->transform().SetPosition({0, y, 0});
        o->AddComponent<BoxCollider2D>(Vec2{10, 1})->SetTrigger(trigger);
        o->AddComponent<Recorder>(log);
        return o;
    }
};

TEST_F(ContactTest, BothSidesHearOfACollisionOnceAfterTheStep) {
    SceneObject* ball = Falling("ball", {0, 1, 0});
    Floor("floor", -1, false);
    engine.StepSeconds(1);
    EXPECT_EQ(log, (std::vector<std::string>{"ball hits floor", "floor hits ball"}));
    // The normal the ball receives points from the ball towards the floor.
    EXPECT_TRUE(NearlyEqual(ball->GetComponent<Recorder>()->normal, {0, -1}));
    EXPECT_NEAR(ball->transform().position().y, -0.25f, 0.02f) << "resting on the floor";
}

TEST_F(ContactTest, TriggersReportEntryAndExitAndStopNothing) {
    SceneObject* ball = Falling("ball", {0, 1, 0});
    Floor("zone", -1, true);
    // The ball touches the zone after falling 1.25, at about 0.5 s, and is clear of it after 2.75,
    // at about 0.75 s, so both events fit into the run.
    engine.StepSeconds(1.5);
    EXPECT_EQ(log, (std::vector<std::string>{"ball enters zone", "zone enters ball", "ball exits zone",
                                             "zone exits ball"}));
    EXPECT_LT(ball->transform().position().y, -2);
}

TEST_F(ContactTest, ADestroyedHandlerHearsNothing) {
    SceneObject* ball = Falling("ball", {0, 1, 0});
    Floor("floor", -1, false);
    // By now the ball has fallen about 0.44 of the 1.25 to the floor, so the Recorder goes before
    // contact while the ball and its collider stay.
    engine.StepSeconds(0.3);
    Destroy(ball->GetComponent<Recorder>());
    engine.StepSeconds(1);
    EXPECT_EQ(log, (std::vector<std::string>{"floor hits ball"}));
}

}  // namespace
