#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "framework/core/ComponentEx.h"
#include "framework/core/EffectDestory.h"
#include "framework/core/ListEx.h"
#include "framework/core/MyUtilities.h"
#include "framework/core/TimeUtils.h"
#include "tests/framework/FreshEngine.h"

namespace {

using platform::Ref;
using platform::SceneObject;
using platform::Vec3;

struct Marker : platform::Component {};
struct Other : platform::Component {};

class UtilitiesTest : public ::testing::Test {
  protected:
    FreshEngine fresh;
};

TEST_F(UtilitiesTest, FastClickGuardsFourHundredMillisecondsFromTheLastAcceptedClick) {
    std::chrono::system_clock::time_point now{std::chrono::hours{24 * 365 * 50}};
    TimeUtils::SetClock([&now] { return now; });
    const auto at = [&](int ms) {
        now = std::chrono::system_clock::time_point{std::chrono::hours{24 * 365 * 50}} +
              std::chrono::milliseconds{ms};
        return MyUtilities::IsFastClick();
    };
    EXPECT_FALSE(at(0));
    EXPECT_FALSE(at(0));  // the same millisecond counts as accepted
    EXPECT_TRUE(at(1));
    EXPECT_TRUE(at(399));
    EXPECT_FALSE(at(400));
    EXPECT_TRUE(at(750));
    EXPECT_FALSE(at(800));
    EXPECT_FALSE(at(100));  // the clock went back
    EXPECT_TRUE(at(101));
}

TEST_F(UtilitiesTest, RandomOrderTakesTheRequestedCount) {
    EXPECT_EQ(ListEx::Random(std::vector<int>{42}, 1), std::vector<int>{42});
    const std::vector<int> items{1, 2, 3, 4, 5, 6};
    std::vector<int> all = ListEx::Random(items, -1);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, items);
    EXPECT_EQ(ListEx::Random(items, 10).size(), items.size());
    const std::vector<int> two = ListEx::Random(items, 2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_NE(two[0], two[1]);
}

TEST_F(UtilitiesTest, CustomContainsComparesIdentity) {
    const Vec3 a{1, 2, 3}, equal{1, 2, 3};
    const std::vector<const Vec3*> list{&a};
    EXPECT_TRUE(ListEx::CustomContains(list, &a));
    EXPECT_FALSE(ListEx::CustomContains(list, &equal));
}

TEST_F(UtilitiesTest, SeachTrsFindsInactiveDescendantsDepthFirst) {
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* branch = root->CreateChild("Branch");
    branch->SetActive(false);
    SceneObject* deep = branch->CreateChild("Target");
    SceneObject* shallow = root->CreateChild("Target");
    Marker* deepMarker = deep->AddComponent<Marker>();
    shallow->AddComponent<Marker>();
    SceneObject* onlyOther = root->CreateChild("Lonely");
    onlyOther->AddComponent<Other>();

    EXPECT_EQ(ComponentEx::SeachTrs<Marker>(root, "Target"), deepMarker);
    EXPECT_EQ(ComponentEx::SeachTrs<platform::Transform>(root, "Target"), &deep->transform());
    EXPECT_EQ(ComponentEx::SeachTrs<Marker>(root, "Lonely"), nullptr);
    EXPECT_EQ(ComponentEx::SeachTrs<Marker>(root, "target"), nullptr);
    EXPECT_EQ(ComponentEx::SeachTrs<Marker>(deepMarker, "Target"), deepMarker);
}

TEST_F(UtilitiesTest, AccessorsSetOnlyTheNamedAxesAndReturnTheReceiver) {
    SceneObject* object = SceneObject::Create("Fx(Clone)(Clone)");
    Marker* marker = object->AddComponent<Marker>();
    ComponentEx::position(marker, 1, 2, 3);
    EXPECT_EQ(ComponentEx::positionX(marker, 9), marker);
    EXPECT_EQ(ComponentEx::position(object), (Vec3{9, 2, 3}));
    ComponentEx::positionXY(object, 4, 5);
    EXPECT_EQ(ComponentEx::position(object), (Vec3{4, 5, 3}));
    ComponentEx::localPositionXY(object, 0, 1);
    EXPECT_EQ(ComponentEx::localPosition(object), (Vec3{0, 1, 3}));
    ComponentEx::localScale(marker, 2);
    EXPECT_EQ(ComponentEx::localScale(object), (Vec3{2, 2, 2}));
    EXPECT_EQ(ComponentEx::SetActive(ComponentEx::nameReplace(marker), false), marker);
    EXPECT_EQ(object->name(), "Fx");
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(ComponentEx::GetOrAddComponent<Marker>(object), marker);
    EXPECT_NE(ComponentEx::GetOrAddComponent<Other>(marker), nullptr);
}

TEST_F(UtilitiesTest, EffectDestroysItsObjectAfterItsLife) {
    SceneObject* effect = SceneObject::Create("Effect");
    auto* life = effect->AddComponent<EffectDestory>();
    life->IsEnableRandom = true;
    life->LifeMin = life->LifeMax = 2;
    const Ref<SceneObject> handle = effect;
    fresh.engine.StepSeconds(1.9);
    EXPECT_TRUE(handle);
    EXPECT_FLOAT_EQ(life->Life, 2);
    fresh.engine.StepSeconds(0.2);
    EXPECT_FALSE(handle);
}

}  // namespace
