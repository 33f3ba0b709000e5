/*
 * Records the hooks that components receive and compares their exact order after each stage of a
 * scenario. Probe and Switcher append labelled entries to the shared g_trace, and Take() empties
 * it, so an expectation covers only what happened since the previous Take(). Frames run only when
 * a test steps the fixture's engine, which separates hooks that fire inside a call from those that
 * wait for a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/loop/Engine.h"
#include "platform/scene/SceneObject.h"

using namespace platform;

namespace {

std::vector<std::string> g_trace;

class Probe : public Component {
  public:
    explicit Probe(std::string label = "p") : label_(std::move(label)) {}

  protected:
    void Awake() override { g_trace.push_back(label_ + ".Awake"); }
    void OnEnable() override { g_trace.push_back(label_ + ".OnEnable"); }
    void OnDisable() override { g_trace.push_back(label_ + ".OnDisable"); }
    void Start() override { g_trace.push_back(label_ + ".Start"); }
    void Update() override { g_trace.push_back(label_ + ".Update"); }
    void LateUpdate() override { g_trace.push_back(label_ + ".LateUpdate"); }
    void OnDestroy() override { g_trace.push_back(label_ + ".OnDestroy"); }
    void OnApplicationPause(bool paused) override {
        g_trace.push_back(label_ + (paused ? ".Pause" : ".Resume"));
    }

  private:
    std::string label_;
};

class LifecycleTest : public ::testing::Test {
  protected:
    // The trace is file-wide, so entries left by an earlier test would otherwise lead the first
    // Take() of this one.
    void SetUp() override { g_trace.clear(); }
    std::vector<std::string> Take() { return std::exchange(g_trace, {}); }
    Engine engine;
};

using Trace = std::vector<std::string>;

TEST_F(LifecycleTest, ActiveObjectWakesInsideAddAndStartsBeforeFirstUpdate) {
    SceneObject* obj = SceneObject::Create("a");
    obj->AddComponent<Probe>();
    // Both hooks have run by the time AddComponent returns, while Start waits for the next frame.
    EXPECT_EQ(Take(), (Trace{"p.Awake", "p.OnEnable"}));
    engine.Step();
    EXPECT_EQ(Take(), (Trace{"p.Start", "p.Update", "p.LateUpdate"}));
    engine.Step();
    EXPECT_EQ(Take(), (Trace{"p.Update", "p.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    SceneObject* obj = SceneObject::Create("a");
    obj->SetActive(false);
    obj->AddComponent<Probe>();
    engine.Step();
    EXPECT_TRUE(Take().empty());
    obj->SetActive(true);
    EXPECT_EQ(Take(), (Trace{"p.Awake", "p.OnEnable"}));
    engine.Step();
    EXPECT_EQ(Take(), (Trace{"p.Start", "p.Update", "p.LateUpdate"}));
    // Waking and starting happen once per component, so a later off and on gives only OnDisable
    // and OnEnable.
    obj->SetActive(false);
    obj->SetActive(true);
    EXPECT_EQ(Take(), (Trace{"p.OnDisable", "p.OnEnable"}));
}

TEST_F(LifecycleTest, ComponentCreatedDisabledStartsAtItsFirstEnable) {
    SceneObject* obj = SceneObject::Create("a");
    auto* probe = obj->AddComponent<Probe>();
    // The probe wakes when added and is disabled before any frame has run, so its Start is still
    // owed.
    probe->SetEnabled(false);
    // Drops the Awake, OnEnable and OnDisable entries of the setup, so the checks below see only
    // what follows.
    Take();
    engine.StepFrames(2);
    EXPECT_TRUE(Take().empty());
    probe->SetEnabled(true);
    EXPECT_EQ(Take(), (Trace{"p.OnEnable"}));
    engine.Step();
    EXPECT_EQ(Take(), (Trace{"p.Start", "p.Update", "p.LateUpdate"}));
}

// Components waiting for their first enable start in creation order, whatever order they are enabled
// in, and ahead of components created after them.
TEST_F(LifecycleTest, ComponentsEnabledLateStartInCreationOrder) {
    auto* first = SceneObject::Create("a")->AddComponent<Probe>("a");
    auto* second = SceneObject::Create("b")->AddComponent<Probe>("b");
    first->SetEnabled(false);
    second->SetEnabled(false);
    engine.StepFrames(2);
    Take();
    // Enabling goes b, then a, with c created in between; the expected start order a, b, c shows
    // that creation decides.
    second->SetEnabled(true);
    SceneObject::Create("c")->AddComponent<Probe>("c");
    first->SetEnabled(true);
    Take();
    engine.Step();
    EXPECT_EQ(Take(), (Trace{"a.Start", "b.Start", "c.Start", "a.Update", "b.Update", "c.Update",
                             "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}));
    // a has already started, so this toggle brings no second Start, and a returns to its place
    // ahead of b and c.
    first->SetEnabled(false);
    first->SetEnabled(true);
    engine.Step();
    EXPECT_EQ(Take(), (Trace{"a.OnDisable", "a.OnEnable", "a.Update", "b.Update", "c.Update", "a.LateUpdate",
                             "b.LateUpdate", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildrenAndActiveSelfIsKept) {
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* child = SceneObject::Create("child", parent);
    child->AddComponent<Probe>("c");
    Take();
    parent->SetActive(false);
    // activeSelf is the object's own switch, while activeInHierarchy depends on its ancestors too,
    // so the two differ here.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(Take(), (Trace{"c.OnDisable"}));
    parent->SetActive(true);
    EXPECT_EQ(Take(), (Trace{"c.OnEnable"}));
}

TEST_F(LifecycleTest, UpdateOrderIsCreationOrder) {
    // Created as b, then a, so that an update order sorted by name would fail the test.
    SceneObject::Create("b")->AddComponent<Probe>("b");
    SceneObject::Create("a")->AddComponent<Probe>("a");
    engine.Step();
    // The first frame also contains the Start entries; dropping it leaves a plain frame to
    // compare.
    Take();
    engine.Step();
    EXPECT_EQ(Take(), (Trace{"b.Update", "a.Update", "b.LateUpdate", "a.LateUpdate"}));
}

class Plain : public Component {};

// Switches another object on or off in its Update.
class Switcher : public Component {
  public:
    SceneObject* target = nullptr;
    bool activate = true;

  protected:
    void Update() override {
        g_trace.push_back(std::string(activate ? "on" : "off") + ".Update");
        if (target) target->SetActive(activate);
        // Clearing the target makes the switch act in one frame only; without this it would be
        // repeated in each later Update.
        target = nullptr;
    }
};

// A component that was switched off (a pooled object) leaves the frame's lists and comes back in its
// place: before or after the one that switches it on, as it was created; one without updates of its
// own costs the frame nothing and still gets them when it has them.
TEST_F(LifecycleTest, ComponentsSwitchedOffAndOnKeepTheirUpdateOrder) {
    // The creation order a, on, b puts one probe before the switcher and one after it, which gives
    // the two cases below.
    SceneObject* a = SceneObject::Create("a");
    a->AddComponent<Probe>("a");
    SceneObject* on = SceneObject::Create("on");
    auto* switcher = on->AddComponent<Switcher>();
    SceneObject* b = SceneObject::Create("b");
    b->AddComponent<Probe>("b");
    SceneObject::Create("plain")->AddComponent<Plain>();
    engine.Step();
    a->SetActive(false);
    b->SetActive(false);
    engine.Step();
    engine.Step();
    Take();

    switcher->target = a;
    engine.Step();
    // The update pass has gone by a's place when the switcher runs, so a.Update is missing.
    // LateUpdate is a separate, later pass and does reach a.
    EXPECT_EQ(Take(), (Trace{"on.Update", "a.OnEnable", "a.LateUpdate"}))
        << "a lies behind: its turn comes next frame";
    // b's place is still ahead of the switcher's in the pass, so b is enabled and updated within
    // the same frame.
    switcher->target = b;
    engine.Step();
    EXPECT_EQ(Take(),
              (Trace{"a.Update", "on.Update", "b.OnEnable", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
    engine.Step();
    EXPECT_EQ(Take(), (Trace{"a.Update", "on.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, PauseReachesActiveComponents) {
    SceneObject::Create("a")->AddComponent<Probe>();
    SceneObject* off = SceneObject::Create("off");
    off->AddComponent<Probe>("off");
    off->SetActive(false);
    Take();
    engine.SetApplicationPause(true);
    // Repeating the current state sends no notice, so one Pause is expected from two calls. The
    // deactivated object hears neither Pause nor Resume.
    engine.SetApplicationPause(true);
    engine.SetApplicationPause(false);
    EXPECT_EQ(Take(), (Trace{"p.Pause", "p.Resume"}));
}

}  // namespace
