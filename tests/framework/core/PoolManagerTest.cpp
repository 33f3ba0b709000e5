/*
 * Checks a pool that makes a fixed number of copies from one template object. The tests take
 * copies through their Player component and give them back by name or all at once, looking them up
 * under the root by their numbered names. A copy that is given back becomes inactive and can be
 * taken again. The count has to be set before init, which makes the copies.
 */
#include "framework/core/PoolManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/SceneObject.h"
#include "tests/framework/FreshEngine.h"

namespace {

using platform::SceneObject;

// Carries no data; it is the component type that getObject looks for, and the tests reach the copy
// through it.
struct Player : platform::Copyable<Player> {};

// A pool of three copies "Sounds@Pool0" to "Sounds@Pool2" under "Pool".
class PoolManagerTest : public ::testing::Test {
  protected:
    PoolManagerTest() {
        SceneObject* sounds = SceneObject::Create("Sounds", root);
        sounds->AddComponent<Player>();
        pool->count = 3;
        // The false turns supplementing off, so a pool with no free copy hands out an existing one
        // and does not grow.
        pool->init(root, sounds, false);
    }
    SceneObject* Copy(int i) const { return root->Find("Sounds@Pool" + std::to_string(i)); }
    Player* Take() { return pool->getObject<Player>(); }

    FreshEngine fresh;
    SceneObject* root = SceneObject::Create("Pool");
    // Built from `root`, which in turn needs the engine, so these three members must keep their
    // order.
    PoolManager* pool = root->AddComponent<PoolManager>();
};

TEST_F(PoolManagerTest, CopiesAreGivenBackByObjectByNameOrAll) {
    ASSERT_NE(Copy(2), nullptr);
    EXPECT_FALSE(root->Find("Sounds")->activeSelf()) << "the template stays inactive";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(&Take()->gameObject(), Copy(i));
    EXPECT_TRUE(pool->checkObjectActivity("Sounds@Pool1"));
    EXPECT_FALSE(pool->checkObjectActivity("Sounds@Pool9")) << "no copy of that name";

    pool->recyTargetObject("Sounds@Pool1", nullptr);
    EXPECT_FALSE(pool->checkObjectActivity("Sounds@Pool1"));
    EXPECT_EQ(&Take()->gameObject(), Copy(1)) << "the copy given back is the free one";

    SceneObject* shelf = SceneObject::Create("Shelf");
    pool->recyTargetObject("Sounds@Pool9", shelf);  // unknown: nothing
    // Gives back all three busy copies and moves them under the shelf; the next one taken is
    // number 0 again.
    pool->recyAllObject(shelf);
    for (int i = 0; i < 3; ++i) {
        SceneObject* copy = shelf->Find("Sounds@Pool" + std::to_string(i));
        ASSERT_NE(copy, nullptr) << i;
        EXPECT_FALSE(copy->activeSelf());
    }
    EXPECT_EQ(Take()->gameObject().name(), "Sounds@Pool0");
}

TEST_F(PoolManagerTest, DeletedCopiesAreDestroyedAndLeaveThePool) {
    // The last name has no copy and is passed over without disturbing the other two.
    pool->deleteObject({"Sounds@Pool0", "Sounds@Pool2", "Sounds@Pool7"});
    // Destroyed objects stay in memory until the end of the frame, so one frame is stepped before
    // looking for them.
    fresh.engine.Step();
    EXPECT_EQ(Copy(0), nullptr);
    EXPECT_EQ(Copy(2), nullptr);
    EXPECT_FALSE(pool->checkObjectActivity("Sounds@Pool0"));
    Player* only = Take();
    ASSERT_NE(only, nullptr);
    EXPECT_EQ(&only->gameObject(), Copy(1));
    EXPECT_EQ(Take(), only) << "busy and without supplement: the first copy left, as it is";
    pool->deleteObject({"Sounds@Pool1"});
    EXPECT_EQ(Take(), nullptr) << "an empty pool gives nothing";
}

}  // namespace
