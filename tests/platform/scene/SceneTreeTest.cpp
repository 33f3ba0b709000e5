/*
 * Covers the scene tree: destruction, reparenting, sibling order, and searches by name, path and
 * type. Counter tallies its updates and destructions in two file-wide numbers that SetUp resets
 * before each test. Destruction has two stages: references and lookups miss the object at once,
 * while OnDestroy and the drop in the object count come with the next Step, so the tests check
 * both before and after stepping.
 */
#include <gtest/gtest.h>

#include "platform/loop/Engine.h"
#include "platform/scene/SceneObject.h"

using namespace platform;

namespace {

int g_destroyed = 0;
int g_updates = 0;

class Counter : public Component {
  protected:
    void Update() override { ++g_updates; }
    void OnDestroy() override { ++g_destroyed; }
};

class SceneTreeTest : public ::testing::Test {
  protected:
    void SetUp() override { g_destroyed = g_updates = 0; }
    Engine engine;
};

TEST_F(SceneTreeTest, RefIsMissingAtOnceAndMemoryGoesAtFrameEnd) {
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* child = SceneObject::Create("child", parent);
    child->AddComponent<Counter>();
    Ref<SceneObject> parentRef = parent;
    Ref<Counter> counterRef = child->GetComponent<Counter>();
    // One frame runs first, so the later count of 1 means that the component was live and then got
    // no further update.
    engine.Step();
    ASSERT_EQ(g_updates, 1);

    Destroy(parent);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(counterRef);  // a destroyed parent takes its children
    EXPECT_EQ(engine.scene().roots().size(), 0u);
    EXPECT_EQ(engine.scene().objectCount(), 2u);  // still allocated until the frame ends
    EXPECT_EQ(g_destroyed, 0);

    engine.Step();
    EXPECT_EQ(g_updates, 1) << "a destroyed component is not updated";
    EXPECT_EQ(g_destroyed, 1);
    EXPECT_EQ(engine.scene().objectCount(), 0u);
}

TEST_F(SceneTreeTest, DestroyingAComponentLeavesItsObject) {
    SceneObject* obj = SceneObject::Create("obj");
    auto* counter = obj->AddComponent<Counter>();
    // Destroyed before its first frame, the component never updates, but its OnDestroy still runs
    // in the step below.
    Destroy(counter);
    EXPECT_EQ(obj->GetComponent<Counter>(), nullptr);
    engine.Step();
    EXPECT_EQ(g_destroyed, 1);
    EXPECT_EQ(g_updates, 0);
    EXPECT_EQ(engine.scene().objectCount(), 1u);
}

TEST_F(SceneTreeTest, DestroyInsideUpdateIsSafe) {
    class SelfDestroyer : public Component {
      protected:
        void Update() override {
            Destroy(&gameObject());
            Destroy(&gameObject());  // a second destroy does nothing
        }
    };
    SceneObject::Create("a")->AddComponent<SelfDestroyer>();
    SceneObject::Create("b")->AddComponent<Counter>();
    engine.StepFrames(2);
    // b gets one update in each of the two frames, so removing a in the middle of the pass does
    // not make it skip b.
    EXPECT_EQ(g_updates, 2);
    EXPECT_EQ(engine.scene().objectCount(), 1u);
}

TEST_F(SceneTreeTest, ReparentKeepsWorldOrLocalPose) {
    SceneObject* a = SceneObject::Create("a");
    a->transform().SetLocalPosition({10, 0, 0});
    a->transform().SetLocalScale(2);
    SceneObject* b = SceneObject::Create("b");
    b->transform().SetLocalPosition({12, 4, 0});
    // Passing true keeps the world pose. Under a parent at (10, 0) with scale 2, world (12, 4)
    // becomes local ((12 - 10) / 2, 4 / 2) = (1, 2).
    b->SetParent(a, true);
    EXPECT_TRUE(NearlyEqual(b->transform().position(), Vec3{12, 4, 0}));
    EXPECT_TRUE(NearlyEqual(b->transform().localPosition(), Vec3{1, 2, 0}));
    SceneObject* c = SceneObject::Create("c");
    c->transform().SetLocalPosition({1, 1, 0});
    // Passing false keeps the local pose, so the object moves in the world: (1, 1) times 2 plus
    // (10, 0) gives (12, 2).
    c->SetParent(a, false);
    EXPECT_TRUE(NearlyEqual(c->transform().position(), Vec3{12, 2, 0}));
    a->SetParent(b);  // a cycle is refused
    EXPECT_EQ(a->parent(), nullptr);
}

TEST_F(SceneTreeTest, FindsByNamePathAndTypeIncludingInactive) {
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* hidden = SceneObject::Create("Hidden", root);
    SceneObject* deep = SceneObject::Create("Deep", hidden);
    deep->AddComponent<Counter>();
    hidden->SetActive(false);
    // Find takes a path relative to root, while FindInDescendants takes a bare name and finds it
    // two levels down. Both pass through the inactive object.
    EXPECT_EQ(root->Find("Hidden/Deep"), deep);
    EXPECT_EQ(root->FindInDescendants("Deep"), deep);
    EXPECT_EQ(engine.scene().Find("Deep"), nullptr) << "scene search sees active objects only";
    // Deep is switched on itself, but its parent is not, so the default search skips it; passing
    // true includes inactive objects.
    EXPECT_EQ(root->GetComponentInChildren<Counter>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Counter>(true), nullptr);
    hidden->SetActive(true);
    // A path given to the scene starts with the root object's own name, unlike one given to
    // root->Find.
    EXPECT_EQ(engine.scene().Find("Root/Hidden/Deep"), deep);
    EXPECT_NE(engine.scene().FindObjectOfType<Counter>(), nullptr);
}

TEST_F(SceneTreeTest, SiblingOrder) {
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* a = SceneObject::Create("a", root);
    SceneObject* b = SceneObject::Create("b", root);
    EXPECT_EQ(b->SiblingIndex(), 1);
    // Moving a to the end shifts b from index 1 to 0 and leaves a at index 1.
    a->SetAsLastSibling();
    EXPECT_EQ(root->GetChild(0), b);
    EXPECT_EQ(a->SiblingIndex(), 1);
}

class Special : public Counter {};

TEST_F(SceneTreeTest, TypeLookupsFollowComponentsAsTheyComeAndGo) {
    SceneObject* object = SceneObject::Create("object");
    EXPECT_EQ(object->GetComponent<Counter>(), nullptr);
    auto* plain = object->AddComponent<Counter>();
    EXPECT_EQ(object->GetComponent<Counter>(), plain) << "found after a lookup that found none";
    auto* special = object->AddComponent<Special>();
    EXPECT_EQ(object->GetComponent<Special>(), special);
    EXPECT_EQ(object->GetComponentsInChildren<Counter>().size(), 2u) << "a subclass counts as its base";

    // With the plain one gone, the same lookup has to move on to the Special, which matches
    // through its base class.
    Destroy(plain);
    EXPECT_EQ(object->GetComponent<Counter>(), special) << "a destroyed one is gone at once";
    Destroy(object);
    EXPECT_EQ(object->GetComponent<Counter>(), nullptr) << "nor found on a destroyed object";
    // Ends the frame with a component and then its owner both destroyed in it, so the clean-up has
    // to handle the pair.
    engine.Step();
}

}  // namespace
