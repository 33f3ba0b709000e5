/*
 * Exercises small helpers on live scene objects: click guarding, random picks, component lookup,
 * chained property access, particle playback, country code choice and delayed callbacks. Timed
 * behaviour is driven by stepping the engine, which makes the delays repeatable without waiting.
 * Several helpers accept either an object or one of its components and return what they were
 * given, so the tests mix both forms and nest calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "framework/core/CheckAnimationStateOver.h"
#include "framework/core/ComponentEx.h"
#include "framework/core/EffectDestory.h"
#include "framework/core/ListEx.h"
#include "framework/core/MeshAnimationAdapter.h"
#include "framework/core/MyUtilities.h"
#include "framework/core/TimeUtils.h"
#include "platform/android/AndroidDevice.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/framework/FreshEngine.h"

namespace {

using platform::Ref;
using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;

struct Marker : platform::Component {};
// Exists so that lookups can meet an object with the right name but the wrong component type.
struct Other : platform::Component {};

class UtilitiesTest : public ::testing::Test {
  protected:
    FreshEngine fresh;
};

TEST_F(UtilitiesTest, FastClickGuardsFourHundredMillisecondsOfTheEngineClockFromTheLastAcceptedClick) {
    // The device clock jumps on every read: the guard must not be reading it.
    std::chrono::system_clock::time_point device{std::chrono::hours{24 * 365 * 50}};
    // Each read moves this clock on by 10 s, so a guard that used it would see far more than 400
    // ms between clicks and report none as fast.
    TimeUtils::SetClock([&device] { return device += std::chrono::seconds{10}; });
    // Steps the engine by the given time, then asks the guard, where true means the click came too
    // soon. With 0 the step is skipped, so two clicks share one millisecond.
    const auto after = [&](int ms) {
        if (ms > 0) fresh.engine.Step(ms / 1000.0);
        return MyUtilities::IsFastClick();
    };
    EXPECT_FALSE(after(1000));
    EXPECT_FALSE(after(0));  // the same millisecond counts as accepted
    EXPECT_TRUE(after(1));
    // 1 + 398 = 399 ms after the accepted click, still too soon. Refused clicks do not restart the
    // window, so one more millisecond reaches 400 and is accepted.
    EXPECT_TRUE(after(398));
    EXPECT_FALSE(after(1));  // 400 ms since the last accepted click
    EXPECT_TRUE(after(350));
    // 350 + 50 = 400 ms since the last accepted click, so the limit itself is already enough.
    EXPECT_FALSE(after(50));
    {
        platform::Engine next;  // a new engine's clock starts again at 0: it went back
        // The last accepted click was at 1,800 ms on the old engine, so the new clock gives a
        // negative gap. That must count as accepted, or clicks would stay blocked until the new
        // clock caught up.
        EXPECT_FALSE(MyUtilities::IsFastClick());
        EXPECT_FALSE(MyUtilities::IsFastClick());  // the same millisecond again
        next.Step(0.1);
        // The accepted clicks at 0 moved the reference point to the new clock, and 100 ms later
        // the guard works as usual.
        EXPECT_TRUE(MyUtilities::IsFastClick());
    }
}

TEST_F(UtilitiesTest, RandomOrderTakesTheRequestedCount) {
    EXPECT_EQ(ListEx::Random(std::vector<int>{42}, 1), std::vector<int>{42});
    const std::vector<int> items{1, 2, 3, 4, 5, 6};
    // -1 asks for the whole list. Sorting the result allows a comparison whatever order was drawn.
    std::vector<int> all = ListEx::Random(items, -1);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, items);
    // A request for 10 out of 6 items is capped at 6.
    EXPECT_EQ(ListEx::Random(items, 10).size(), items.size());
    const std::vector<int> two = ListEx::Random(items, 2);
    ASSERT_EQ(two.size(), 2u);
    // The items are distinct, so two different values show that one position was not drawn twice.
    EXPECT_NE(two[0], two[1]);
}

TEST_F(UtilitiesTest, CustomContainsComparesIdentity) {
    const Vec3 a{1, 2, 3}, equal{1, 2, 3};
    const std::vector<const Vec3*> list{&a};
    EXPECT_TRUE(ListEx::CustomContains(list, &a));
    // Both vectors hold 1, 2, 3, but the list stores addresses, so an equal value elsewhere is not
    // a match.
    EXPECT_FALSE(ListEx::CustomContains(list, &equal));
}

TEST_F(UtilitiesTest, SeachTrsFindsInactiveDescendantsDepthFirst) {
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* branch = root->CreateChild("Branch");
    // The inactive branch holds the first Target. The search must enter it and go to its depth
    // before reaching the sibling of the same name, which is why deepMarker wins over the
    // shallower one.
    branch->SetActive(false);
    SceneObject* deep = branch->CreateChild("Target");
    SceneObject* shallow = root->CreateChild("Target");
    Marker* deepMarker = deep->AddComponent<Marker>();
    shallow->AddComponent<Marker>();
    SceneObject* onlyOther = root->CreateChild("Lonely");
    onlyOther->AddComponent<Other>();

    EXPECT_EQ(ComponentEx::SeachTrs<Marker>(root, "Target"), deepMarker);
    EXPECT_EQ(ComponentEx::SeachTrs<platform::Transform>(root, "Target"), &deep->transform());
    // The name matches but the object has no Marker, so the result is null. The next check shows
    // that case matters in names.
    EXPECT_EQ(ComponentEx::SeachTrs<Marker>(root, "Lonely"), nullptr);
    EXPECT_EQ(ComponentEx::SeachTrs<Marker>(root, "target"), nullptr);
    // The search can start from a component, and it includes the starting object itself.
    EXPECT_EQ(ComponentEx::SeachTrs<Marker>(deepMarker, "Target"), deepMarker);
}

TEST_F(UtilitiesTest, AccessorsSetOnlyTheNamedAxesAndReturnTheReceiver) {
    SceneObject* object = SceneObject::Create("Fx(Clone)(Clone)");
    Marker* marker = object->AddComponent<Marker>();
    ComponentEx::position(marker, 1, 2, 3);
    EXPECT_EQ(ComponentEx::positionX(marker, 9), marker);
    // Only x changed, from 1 to 9; y and z keep the values set before.
    EXPECT_EQ(ComponentEx::position(object), (Vec3{9, 2, 3}));
    ComponentEx::positionXY(object, 4, 5);
    EXPECT_EQ(ComponentEx::position(object), (Vec3{4, 5, 3}));
    ComponentEx::localPositionXY(object, 0, 1);
    EXPECT_EQ(ComponentEx::localPosition(object), (Vec3{0, 1, 3}));
    ComponentEx::localScale(marker, 2);
    EXPECT_EQ(ComponentEx::localScale(object), (Vec3{2, 2, 2}));
    // Nesting works because nameReplace returns the marker it was given. It strips both (Clone)
    // suffixes, not just the last.
    EXPECT_EQ(ComponentEx::SetActive(ComponentEx::nameReplace(marker), false), marker);
    EXPECT_EQ(object->name(), "Fx");
    EXPECT_FALSE(object->activeSelf());
    // An existing component is returned as it is; the next line covers the case where one has to
    // be added.
    EXPECT_EQ(ComponentEx::GetOrAddComponent<Marker>(object), marker);
    EXPECT_NE(ComponentEx::GetOrAddComponent<Other>(marker), nullptr);
}

TEST_F(UtilitiesTest, EffectDestroysItsObjectAfterItsLife) {
    SceneObject* effect = SceneObject::Create("Effect");
    auto* life = effect->AddComponent<EffectDestory>();
    life->IsEnableRandom = true;
    // Equal bounds make the random life exactly 2 s. They are set before the first step, while the
    // component has not started yet.
    life->LifeMin = life->LifeMax = 2;
    // A Ref turns false once its object is destroyed, so it can be tested afterwards where a raw
    // pointer would dangle. The checks at 1.9 s and 2.1 s lie on either side of the 2 s life.
    const Ref<SceneObject> handle = effect;
    fresh.engine.StepSeconds(1.9);
    EXPECT_TRUE(handle);
    EXPECT_FLOAT_EQ(life->Life, 2);
    fresh.engine.StepSeconds(0.2);
    EXPECT_FALSE(handle);
}

TEST_F(UtilitiesTest, RotationAndRectangleAccessors) {
    SceneObject* parent = SceneObject::Create("Parent");
    parent->transform().SetLocalEulerAngles({0, 0, 30});
    SceneObject* object = SceneObject::Create("Panel", parent);
    Marker* marker = object->AddComponent<Marker>();
    EXPECT_EQ(ComponentEx::rotation(marker, Vec3{0, 0, 90}), marker);
    EXPECT_EQ(ComponentEx::localRotation(object), (Vec3{0, 0, 60})) << "the world turn less the parent's";
    ComponentEx::localRotation(marker, Vec3{0, 0, 10});
    // The reverse direction: a local 10 under a parent turned by 30 is 40 in the world.
    EXPECT_EQ(ComponentEx::rotation(object), (Vec3{0, 0, 40}));

    EXPECT_EQ(ComponentEx::getRect(marker), nullptr);
    // Without a rectangle both setters do nothing, yet they still return the receiver so that a
    // chain can go on.
    EXPECT_EQ(ComponentEx::sizeDelta(ComponentEx::sizeDelta(marker, 5, 5), 2), marker);
    EXPECT_EQ(ComponentEx::sizeDelta(object), (Vec2{})) << "nothing to size without a rectangle";

    auto* rect = object->AddComponent<platform::RectTransform>();
    EXPECT_EQ(ComponentEx::getRect(marker), rect);
    EXPECT_EQ(ComponentEx::getRect(object), rect);
    ComponentEx::sizeDelta(marker, 100, 40);
    ComponentEx::sizeDelta(marker, 1.5f);
    EXPECT_EQ(rect->sizeDelta(), (Vec2{150, 60})) << "one number scales both components";
    ComponentEx::anchoredPosition(marker, 7, 8);
    EXPECT_EQ(ComponentEx::anchoredPosition(object), (Vec2{7, 8}));
    ComponentEx::offsetMin(object, Vec2{-10, -4});
    // The one-number form multiplies the current value, so it depends on the pair set before it:
    // (-10, -4) times 2 is (-20, -8). In the same way offsetMax goes from (12, 6) to (6, 3) with
    // 0.5.
    ComponentEx::offsetMin(marker, 2);
    EXPECT_EQ(ComponentEx::offsetMin(marker), (Vec2{-20, -8}));
    ComponentEx::offsetMax(marker, 12, 6);
    ComponentEx::offsetMax(marker, 0.5f);
    EXPECT_EQ(ComponentEx::offsetMax(marker), (Vec2{6, 3}));
}

TEST_F(UtilitiesTest, PlayAllParticleSystemStartsTheActiveOnesWithTheirColourOrOrder) {
    SceneObject* root = SceneObject::Create("Effect");
    auto* own = root->AddComponent<platform::ParticleSystem>();
    // Automatic play is switched off so that a playing system can be put down to the helper alone.
    own->SetPlayOnAwake(false);
    SceneObject* hidden = root->CreateChild("Hidden");
    auto* inactive = hidden->AddComponent<platform::ParticleSystem>();
    inactive->SetPlayOnAwake(false);
    hidden->SetActive(false);
    auto* child = root->CreateChild("Spark")->AddComponent<platform::ParticleSystem>();
    child->SetPlayOnAwake(false);

    EXPECT_EQ(ComponentEx::PlayAllParticleSystem(root), root);
    EXPECT_TRUE(own->isPlaying());
    EXPECT_TRUE(child->isPlaying());
    EXPECT_FALSE(inactive->isPlaying());
    EXPECT_FALSE(hidden->activeSelf()) << "only the active ones are played";

    const platform::Color red{1, 0, 0, 1};
    // Starting from a component reaches the children just as starting from the object does. The
    // colour goes to the active systems, and the inactive one stays white.
    ComponentEx::PlayAllParticleSystem(own, red);
    EXPECT_EQ(child->startColor(), red);
    EXPECT_EQ(inactive->startColor(), platform::Color::White());
    ComponentEx::PlayAllParticleSystem(own, 250);
    EXPECT_EQ(own->sortingOrder(), 250);
    EXPECT_EQ(child->sortingOrder(), 250);
    EXPECT_EQ(child->startColor(), red) << "the order form leaves the colour";
}

TEST_F(UtilitiesTest, CountryCodeComesFromTheLoginElseTheAdSdkElseTheDeviceRegion) {
    // The sources are shared by the whole process, so the registered ones are kept here and put
    // back at the end.
    const MyUtilities::CountrySources registered = MyUtilities::countrySources();
    platform::AndroidDevice device;
    device.settings().region = "FR";
    std::string login, max;
    // The lambdas capture by reference, so assigning login or max changes the next answer without
    // registering again. The values are filled from the lowest priority up, showing each source
    // override the one below it.
    MyUtilities::SetCountrySources({[&] { return login; }, [&] { return max; }});
    EXPECT_EQ(MyUtilities::GetCountryCode(), "FR");
    max = "DE";
    EXPECT_EQ(MyUtilities::GetCountryCode(), "DE");
    login = "BR";
    EXPECT_EQ(MyUtilities::GetCountryCode(), "BR");
    MyUtilities::SetCountrySources({});
    EXPECT_EQ(MyUtilities::GetCountryCode(), "FR") << "sources not registered have no code";
    MyUtilities::SetCountrySources(registered);
}

// An animator whose state "Open" lasts 0.5 s at speed 2 (0.25 s played), then holds "Idle" of 3 s.
platform::Animator* MakeAnimator(SceneObject* object) {
    auto* animator = object->AddComponent<platform::Animator>();
    animator->AddState({"Open", 0.5f, 2, false, "Idle"});
    animator->AddState({"Idle", 3, 1, true, ""});
    return animator;
}

TEST_F(UtilitiesTest, AnimationStopCallsBackAfterTheFirstMeasuredClipEveryTime) {
    SceneObject* object = SceneObject::Create("Animated");
    platform::Animator* animator = MakeAnimator(object);
    animator->Play("Open");
    int first = 0, second = 0;
    MyUtilities::checkAnimationStop(*animator, [&] { ++first; });
    // Open plays for 0.25 s, so the callback must still be waiting at 0.2 s and have run by 0.27
    // s.
    fresh.engine.StepSeconds(0.2);
    EXPECT_EQ(first, 0);
    fresh.engine.StepSeconds(0.07);
    EXPECT_EQ(first, 1);

    animator->Play("Idle");  // 3 s, yet the measured 0.25 s stays
    MyUtilities::checkAnimationStop(*animator, [&] { ++first; });
    fresh.engine.StepSeconds(0.1);
    MyUtilities::checkAnimationStop(*animator, [&] { ++second; });  // cancels the pending call
    fresh.engine.StepSeconds(0.2);
    // The replaced call would have been due by now, 0.3 s after it was made, yet first stays at 1.
    // The new call is 0.2 s old and fires in the next step, at 0.27 s.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    fresh.engine.StepSeconds(0.07);
    EXPECT_EQ(second, 1);
    // Repeated calls reuse one helper component on the object instead of adding another each time.
    EXPECT_EQ(object->GetComponentsInChildren<CheckAnimationStateOver>(true).size(), 1u);

    platform::Destroy(object);
    int late = 0;
    SceneObject* other = SceneObject::Create("Other");
    auto* still = other->AddComponent<platform::Animator>();  // no state, so no clip plays
    MyUtilities::checkAnimationStop(*still, [&] { ++late; });
    fresh.engine.Step();
    EXPECT_EQ(late, 1) << "no clip playing: a zero-length wait";
    MyUtilities::checkAnimationStop(*still, [&] { ++late; });
    // Destroyed before the engine steps again, so the waiting callback has no chance to run first.
    platform::Destroy(other);
    fresh.engine.StepSeconds(0.1);
    EXPECT_EQ(late, 1) << "the call dies with the object";
}

TEST_F(UtilitiesTest, MeshAnimationAdapterHandsItsColourToTheText) {
    SceneObject* object = SceneObject::Create("Label");
    auto* text = object->AddComponent<platform::Text>();
    const platform::Color gold{1, 0.8f, 0, 1};
    text->SetColor(gold);
    auto* adapter = object->AddComponent<MeshAnimationAdapter>();
    // This step lets the adapter take over the text's gold before the test changes its colour;
    // from then on the colour flows from adapter to text.
    fresh.engine.Step();
    EXPECT_EQ(adapter->color, gold) << "it starts from the text's colour";
    EXPECT_EQ(text->color(), gold);
    adapter->color = {0, 0, 1, 0.5f};
    fresh.engine.Step();
    EXPECT_EQ(text->color(), (platform::Color{0, 0, 1, 0.5f}));
    text->SetColor(gold);
    // Red becomes about 1.000001, a different float from 1, yet the text must keep exactly gold.
    adapter->color = {gold.r + 1e-6f, gold.g, gold.b, gold.a};
    fresh.engine.Step();
    EXPECT_EQ(text->color(), gold) << "a difference below the threshold is no change";

    SceneObject* bare = SceneObject::Create("Bare");
    auto* alone = bare->AddComponent<MeshAnimationAdapter>();
    // Without a Text beside it the adapter steps without effect and keeps its white.
    fresh.engine.Step();
    EXPECT_EQ(alone->color, platform::Color::White());
}

}  // namespace
