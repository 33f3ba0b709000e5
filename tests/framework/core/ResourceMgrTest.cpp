/*
 * Checks how templates are loaded by path and instantiated under a parent or at a position, and
 * how guide animations and sprite records are looked up. The load tests watch the log and IsCached
 * as well as the returned objects, because an instance alone does not show whether its template
 * was kept.
 */
#include "framework/core/ResourceMgr.h"

#include <gtest/gtest.h>

#include "framework/ui/ButtonEx.h"
#include "framework/ui/M_GuideAnimation.h"
#include "framework/ui/M_SpritesNoKey.h"
#include "platform/data/Resources.h"
#include "platform/scene/SceneObject.h"
#include "tests/framework/ViewFixture.h"

namespace {

using platform::SceneObject;

class ResourceMgrTest : public ::testing::Test, public ViewTestBase {};

TEST_F(ResourceMgrTest, CachesATemplateOnceAndNamesInstancesWithoutClone) {
    SceneObject* parent = SceneObject::Create("Parent");
    // Two cached loads of one path must give two separate instances from one template, hence a
    // single cache log line for both calls.
    SceneObject* first =
        ResourceMgr::Instance().Load<SceneObject>("Dialog/ViewFixture", true, &parent->transform());
    SceneObject* second =
        ResourceMgr::Instance().Load<SceneObject>("Dialog/ViewFixture", true, &parent->transform());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, first);
    EXPECT_EQ(first->name(), "ViewFixture");
    EXPECT_EQ(second->name(), "ViewFixture");
    EXPECT_EQ(first->parent(), parent);
    EXPECT_EQ(first->transform().localScale(), (platform::Vec3{2, 2, 2})) << "the template's placement stays";
    EXPECT_EQ(CountLogged("Asset对象被缓存,Resource'path="), 1);
    EXPECT_TRUE(ResourceMgr::Instance().IsCached("Dialog/ViewFixture"));

    // The type argument asks for a component on the instance's root, so a valid path still gives
    // null when the root lacks it.
    auto* button =
        ResourceMgr::Instance().Load<ButtonEx>("Dialog/ViewFixture", false, platform::Vec3{5, 6, 0});
    EXPECT_EQ(button, nullptr) << "the template's root carries no ButtonEx";
}

TEST_F(ResourceMgrTest, AMissingResourceIsReportedAndNotCached) {
    EXPECT_EQ(ResourceMgr::Instance().Load<SceneObject>("Dialog/Nothing", true, nullptr), nullptr);
    // The repeat shows that a failure is not remembered: the second call searches again and logs
    // again, which makes two lines.
    EXPECT_EQ(ResourceMgr::Instance().Load<SceneObject>("Dialog/Nothing", true, nullptr), nullptr);
    EXPECT_EQ(CountLogged("Resources中找不到资源：(string)>>>>Dialog/Nothing(string)"), 2) << "tried again";
    EXPECT_FALSE(ResourceMgr::Instance().IsCached("Dialog/Nothing"));
}

TEST_F(ResourceMgrTest, APositionedInstanceStandsUprightThere) {
    SceneObject* at =
        ResourceMgr::Instance().Load<SceneObject>("Dialog/ViewFixture", false, platform::Vec3{5, 6, 0});
    ASSERT_NE(at, nullptr);
    EXPECT_EQ(at->transform().position(), (platform::Vec3{5, 6, 0}));
    EXPECT_EQ(at->transform().eulerAngles(), (platform::Vec3{}));
    EXPECT_EQ(at->name(), "ViewFixture");
    // Caching was switched off for this load, so the path must stay uncached. This holds only if
    // the cache starts empty, because the first test caches the same path.
    EXPECT_FALSE(ResourceMgr::Instance().IsCached("Dialog/ViewFixture"));
}

}  // namespace

namespace {

class GuideAnimationTest : public ::testing::Test, public ViewTestBase {};

TEST_F(GuideAnimationTest, FindsTheFirstTemplateOfTheName) {
    const M_GuideAnimation& guide = M_GuideAnimation::Instance();
    EXPECT_EQ(&guide, &M_GuideAnimation::Instance()) << "loaded once";
    const auto slide = guide.GetAnimation("HandSlide");
    ASSERT_NE(slide, nullptr);
    // Finding the child shows that the name led to a template with its hierarchy, while an unknown
    // name gives null.
    EXPECT_NE(slide->Find("Finger"), nullptr);
    EXPECT_EQ(guide.GetAnimation("Nope"), nullptr);
}

}  // namespace

namespace {

class SpritesNoKeyTest : public ::testing::Test, public ViewTestBase {};

TEST_F(SpritesNoKeyTest, ReadsItsSpritesByPath) {
    const auto icons = platform::Resources().LoadRecord<M_SpritesNoKey>("Data/TaskIcon");
    ASSERT_NE(icons, nullptr);
    // Asserted rather than expected, because the line after it indexes the vector.
    ASSERT_EQ(icons->spriteTags.size(), 2u);
    EXPECT_NE(icons->spriteTags[0], nullptr);
}

}  // namespace
