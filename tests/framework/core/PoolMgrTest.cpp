/*
 * Checks the pool that keeps returned objects by name for later use. FreeObj switches an object
 * off and parks it under a holder called "ObjPool", which appears with the first return, and
 * GetObj hands it out again, oldest first. The short form gives null when nothing is waiting,
 * while the forms that take a template make a copy of it. Preloading fills pools ahead of time
 * from an effect source that has to be handed over first.
 */
#include "framework/core/PoolMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/IDisposable.h"
#include "platform/data/AssetPaths.h"
#include "platform/data/TemplateRef.h"
#include "tests/framework/FreshEngine.h"
#include "platform/core/SourceDir.h"

namespace {

using platform::Ref;
using platform::SceneObject;
using platform::Vec3;

// Counts its Dispose calls, to show that returning an object resets the components on it.
struct Resettable : platform::Copyable<Resettable>, IDisposable {
    int disposals = 0;
    void Dispose() override { ++disposals; }
};

class PoolMgrTest : public ::testing::Test {
  protected:
    SceneObject* Holder() { return fresh.engine.scene().Find("ObjPool"); }
    // Everything the short form hands out until the pool is empty.
    std::vector<SceneObject*> Drain(std::string_view name) {
        // The loop ends because the short form gives null once the pool is empty; a form with a
        // template would keep making copies.
        std::vector<SceneObject*> out;
        while (SceneObject* obj = pool.GetObj(name)) out.push_back(obj);
        return out;
    }

    FreshEngine fresh;
    // Fetched after `fresh` is built, so the instance is asked for when an engine is already
    // running.
    PoolMgr& pool = PoolMgr::Instance();
};

TEST_F(PoolMgrTest, NothingIsPooledBeforeTheFirstReturn) {
    EXPECT_EQ(pool.GetObj("Bubble"), nullptr);
    EXPECT_EQ(Holder(), nullptr);
}

TEST_F(PoolMgrTest, AReturnedObjectWaitsInactiveAndComesBackActiveAndNamed) {
    SceneObject* effect = SceneObject::Create("Drop(Clone)");
    Resettable* reset = effect->AddComponent<Resettable>();
    // The name given here is the pool's key, not the object's own name. The object comes back
    // renamed to that key, without "(Clone)".
    pool.FreeObj("Drop", effect);
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_EQ(effect->parent(), Holder());
    EXPECT_EQ(reset->disposals, 1);

    EXPECT_EQ(pool.GetObj("Drop"), effect);
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_EQ(effect->name(), "Drop");
    EXPECT_EQ(pool.GetObj("Drop"), nullptr);
}

TEST_F(PoolMgrTest, AnObjectReturnedTwiceIsQueuedOnce) {
    SceneObject* bubble = SceneObject::Create("Bubble");
    pool.FreeObj(bubble);
    // Puts the queued object back into the state of one in use, so the second return has to switch
    // it off and park it again without queuing it twice.
    bubble->SetActive(true);
    bubble->SetParent(nullptr);
    pool.FreeObj(bubble);
    EXPECT_FALSE(bubble->activeSelf());
    EXPECT_EQ(bubble->parent(), Holder());
    EXPECT_EQ(Drain("Bubble"), std::vector<SceneObject*>{bubble});
}

TEST_F(PoolMgrTest, AFullPoolDestroysWhatItRefuses) {
    std::vector<SceneObject*> returned;
    // One more than fits; the last one is refused.
    for (int i = 0; i < PoolMgr::kPoolCapacity + 1; ++i) {
        returned.push_back(SceneObject::Create("Bubble"));
        pool.FreeObj(returned.back());
    }
    // A Ref turns false once its object is destroyed, which a raw pointer could not tell. The
    // refused one is taken off the list so that the rest can be compared with what the pool kept.
    const Ref<SceneObject> refused = returned.back();
    returned.pop_back();
    EXPECT_FALSE(refused);
    EXPECT_EQ(Drain("Bubble"), returned);  // oldest first
}

TEST_F(PoolMgrTest, AnObjectDestroyedWhilePooledIsDropped) {
    SceneObject* bubble = SceneObject::Create("Bubble");
    pool.FreeObj(bubble);
    platform::Destroy(bubble);
    EXPECT_EQ(pool.GetObj("Bubble"), nullptr);

    const auto prefab = SceneObject::CreateDetached("BubblePrefab");
    SceneObject* gone = SceneObject::Create("Bubble");
    pool.FreeObj(gone);
    platform::Destroy(gone);
    // The only waiting object is destroyed, so this form falls back to copying the template and
    // names the copy after the pool.
    SceneObject* made = pool.GetObj("Bubble", *prefab, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsAlive());
    EXPECT_EQ(made->name(), "Bubble");
}

TEST_F(PoolMgrTest, ParentedFormCopiesTheTemplateOrMovesAPooledObjectKeepingItsWorldPlace) {
    const auto prefab = SceneObject::CreateDetached("Fx");
    prefab->transform().SetLocalPosition({1, 2, 0});
    SceneObject* parent = SceneObject::Create("Parent");
    parent->transform().SetPosition({10, 0, 0});

    SceneObject* copy = pool.GetObj("FxPool", *prefab, parent);
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_EQ(copy->name(), "FxPool");
    // The copy keeps the template's local place, so under a parent at x = 10 it stands at (11, 2,
    // 0) in the world.
    EXPECT_EQ(copy->transform().localPosition(), (Vec3{1, 2, 0}));

    SceneObject* pooled = SceneObject::Create("FxPool");
    pooled->transform().SetPosition({3, 4, 0});
    pool.FreeObj(pooled);
    EXPECT_EQ(pool.GetObj("FxPool", *prefab, parent), pooled);
    EXPECT_EQ(pooled->parent(), parent);
    // A pooled object keeps its world place when it changes parent, so its local place becomes
    // (-7, 4, 0).
    EXPECT_EQ(pooled->transform().position(), (Vec3{3, 4, 0}));
}

TEST_F(PoolMgrTest, PlacedFormSetsWorldPositionAndScaleAndNamesACopyAfterTheTemplate) {
    const auto prefab = SceneObject::CreateDetached("Fx");
    SceneObject* parent = SceneObject::Create("Parent");
    parent->transform().SetPosition({10, 0, 0});

    SceneObject* copy = pool.GetObj("Other", *prefab, parent, {1, 1, 0}, 2);
    // Named after the template and not after the requested "Other". Returning it by its own name
    // therefore puts it into the pool "Fx", which is where the call below finds it.
    EXPECT_EQ(copy->name(), "Fx");
    EXPECT_EQ(copy->parent(), parent);
    // The place is given in world terms: with the parent at x = 10, the local x is -9.
    EXPECT_EQ(copy->transform().position(), (Vec3{1, 1, 0}));
    EXPECT_EQ(copy->transform().localScale(), (Vec3{2, 2, 2}));

    pool.FreeObj(copy);
    EXPECT_EQ(pool.GetObj("Fx", *prefab, nullptr, {5, 5, 0}, 1), copy);
    EXPECT_EQ(copy->transform().position(), (Vec3{5, 5, 0}));
    // Place and scale are set on a reused object too, so the 2 from its earlier use does not
    // remain.
    EXPECT_EQ(copy->transform().localScale(), (Vec3{1, 1, 1}));
}

TEST_F(PoolMgrTest, PreloadingFillsThePoolsOfTheHandedOverEffectsUnderTheirTemplateNames) {
    pool.Preloading();  // no effect source handed over yet: nothing to preload
    EXPECT_EQ(Holder(), nullptr);

    // "FireKill" has a template, "Drop" one that cannot be loaded and "RainbowKill" none.
    platform::SetAssetsRoot(std::filesystem::path(BUBBLES_SOURCE_DIR) / "tests/framework/fixtures/assets");
    std::vector<std::string> asked;
    PoolMgr::SetEffectSource([&asked](std::string_view name) {
        asked.emplace_back(name);
        if (name == "RainbowKill") return std::shared_ptr<const SceneObject>();
        return platform::TemplateRef(name == "FireKill" ? "Effect/FireKillFx" : "Effect/NoSuchTemplate")
            .Get();
    });
    pool.Preloading();
    // The source writes to the local `asked`, so it is taken back before the test ends. The assets
    // root is process-wide and is reset as well.
    PoolMgr::SetEffectSource({});
    platform::SetAssetsRoot({});
    // All three were asked for in this order, so an effect without a template does not stop the
    // ones after it.
    EXPECT_EQ(asked, (std::vector<std::string>{"FireKill", "RainbowKill", "Drop"}));

    // Only one effect yielded copies, so the holder has exactly one pool's worth of children.
    EXPECT_EQ(Holder()->childCount(), static_cast<size_t>(PoolMgr::kPreloadCount));
    // The key is the name of the template object, not the effect name "FireKill" or the asset name
    // "FireKillFx".
    const std::vector<SceneObject*> copies = Drain("EFF_FireKill");
    ASSERT_EQ(copies.size(), static_cast<size_t>(PoolMgr::kPreloadCount));
    for (SceneObject* copy : copies) {
        EXPECT_TRUE(copy->activeSelf());
        EXPECT_EQ(copy->name(), "EFF_FireKill");
        // The copies carry the template's children along, not just its top object.
        EXPECT_NE(copy->Find("Sparks"), nullptr);
    }
}

}  // namespace
