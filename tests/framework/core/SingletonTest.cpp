/*
 * Pins the lifetime of three kinds of singleton: a plain object kept until a reset, components
 * sharing one persistent root, and components taken from the scene or created on an object named
 * after their type. The component kinds live in the current engine's scene, so their tests build
 * an engine before asking for an instance. Callback counters on the test types show when a
 * component woke and started.
 */
#include "framework/core/Singleton.h"

#include <gtest/gtest.h>

#include <optional>

#include "framework/core/SingletonGetMono.h"
#include "framework/core/SingletonMono.h"
#include "tests/framework/FreshEngine.h"

namespace {

using platform::SceneObject;

struct Counter : Singleton<Counter> {
    int value = 0;
};

struct MonoA : SingletonMono<MonoA> {
    int awakes = 0, starts = 0;
    void OnAwake() override { ++awakes; }
    void OnStart() override { ++starts; }
};
struct MonoB : SingletonMono<MonoB> {};

struct Foo : SingletonGetMono<Foo> {
    int awakes = 0;
    // Copied during OnAwake to prove that the object already carries its name at that moment, not
    // just after Instance returns.
    std::string nameAtAwake;
    void OnAwake() override {
        ++awakes;
        nameAtAwake = gameObject().name();
    }
};

int RootsNamed(std::string_view name) {
    int count = 0;
    // Adds 0 or 1 for each comparison; children with the same name are not counted, as the loop
    // visits roots alone.
    for (const SceneObject* root : platform::Engine::Current().scene().roots()) count += root->name() == name;
    return count;
}

TEST(SingletonTest, PlainInstanceIsKeptUntilReset) {
    Counter::Instance().value = 7;
    EXPECT_EQ(&Counter::Instance(), &Counter::Instance());
    EXPECT_EQ(Counter::Instance().value, 7);
    // The reset drops the object holding 7, so the next access builds a new one with 0. The
    // closing reset stops that one from outliving the test.
    ResetSingletons();
    EXPECT_EQ(Counter::Instance().value, 0);
    ResetSingletons();
}

TEST(SingletonTest, MonoSingletonsShareOnePersistentRoot) {
    FreshEngine fresh;
    MonoA& a = MonoA::Instance();
    MonoB& b = MonoB::Instance();
    EXPECT_EQ(RootsNamed("MonoSingletionRoot"), 1);
    EXPECT_EQ(&a.gameObject(), &b.gameObject());
    EXPECT_EQ(a.gameObject().name(), "MonoSingletionRoot");
    EXPECT_TRUE(a.gameObject().persistent());
    EXPECT_EQ(&MonoA::Instance(), &a);
    EXPECT_EQ(a.awakes, 1);
    // Waking happens while the instance is created, but starting waits for the next engine step.
    EXPECT_EQ(a.starts, 0);
    fresh.engine.Step();
    EXPECT_EQ(a.starts, 1);
}

TEST(SingletonTest, MonoSingletonIgnoresAComponentPlacedElsewhere) {
    FreshEngine fresh;
    MonoA* stray = SceneObject::Create("Elsewhere")->AddComponent<MonoA>();
    EXPECT_EQ(stray->awakes, 1);
    // A component of the right type on another object is not adopted; Instance makes its own on
    // the shared root.
    EXPECT_NE(&MonoA::Instance(), stray);
    EXPECT_EQ(MonoA::Instance().gameObject().name(), "MonoSingletionRoot");
}

TEST(SingletonTest, MonoSingletonUsesARootMadeByAnotherType) {
    FreshEngine fresh;
    SceneObject* root = SceneObject::Create("MonoSingletionRoot");
    // The shared root is found by name, so an existing object is reused and no second root
    // appears.
    EXPECT_EQ(&MonoB::Instance().gameObject(), root);
    EXPECT_EQ(RootsNamed("MonoSingletionRoot"), 1);
}

TEST(SingletonTest, GetMonoMakesAnObjectNamedAfterTheType) {
    FreshEngine fresh;
    Foo& foo = Foo::Instance();
    EXPECT_EQ(foo.gameObject().name(), "Foo");
    EXPECT_EQ(foo.nameAtAwake, "Foo");
    EXPECT_EQ(foo.awakes, 1);
    EXPECT_FALSE(foo.gameObject().persistent());
    EXPECT_EQ(&Foo::Instance(), &foo);
}

TEST(SingletonTest, GetMonoTakesTheFirstSceneComponentAndKeepsIt) {
    FreshEngine fresh;
    Foo* first = SceneObject::Create("Level")->AddComponent<Foo>();
    Foo* second = SceneObject::Create("Other")->AddComponent<Foo>();
    EXPECT_EQ(&Foo::Instance(), first);
    EXPECT_NE(&Foo::Instance(), second);
    // The scene is searched before anything is created, so no object named Foo is made here.
    EXPECT_EQ(RootsNamed("Foo"), 0);
}

TEST(SingletonTest, GetMonoReplacesADestroyedInstanceWithTheNextSceneComponent) {
    FreshEngine fresh;
    Foo* first = SceneObject::Create("Level")->AddComponent<Foo>();
    Foo* second = SceneObject::Create("Other")->AddComponent<Foo>();
    platform::Destroy(&first->gameObject());
    // No engine step runs after Destroy, so the lookup must already pass over the destroyed
    // object.
    EXPECT_EQ(&Foo::Instance(), second);
}

TEST(SingletonTest, ComponentSingletonsOfADestroyedEngineAreNotHandedOut) {
    // The optional lets the first engine be destroyed midway, before the second one is built.
    std::optional<FreshEngine> first(std::in_place);
    MonoA::Instance();
    Foo::Instance();
    first.reset();

    FreshEngine second;
    EXPECT_EQ(RootsNamed("MonoSingletionRoot"), 0);
    MonoA& mono = MonoA::Instance();
    Foo& foo = Foo::Instance();
    EXPECT_TRUE(mono.IsAlive());
    EXPECT_TRUE(foo.IsAlive());
    // One awake on a live component means a new instance was made in the second scene, not a
    // pointer kept from the first.
    EXPECT_EQ(mono.awakes, 1);
    EXPECT_EQ(RootsNamed("MonoSingletionRoot"), 1);
    EXPECT_EQ(RootsNamed("Foo"), 1);
    EXPECT_EQ(&mono.gameObject(), second.engine.scene().Find("MonoSingletionRoot"));
}

}  // namespace
