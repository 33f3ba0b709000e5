/*
 * Checks how Instantiate copies a detached SceneObject tree: names, children, active flags,
 * component fields, placement and references. Tinted carries the reference under test. Its
 * OnCloned passes the copied target through the CloneMap, which gives the matching copy for an
 * object inside the tree and the same object for one outside. Each test creates an Engine first,
 * builds a template, instantiates it and inspects the result.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/loop/Engine.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"

using namespace platform;

namespace {

class Tinted : public Copyable<Tinted> {
  public:
    int hue = 0;
    Ref<SceneObject> target;
    int awakes = 0;
    void OnCloned(const CloneMap& map) override { target = map.Map(target.Get()); }

  protected:
    void Awake() override { ++awakes; }
};

// Derives from Component directly and not from Copyable, so the clone is expected to come without
// it.
class Uncopyable : public Component {};

TEST(CloneTest, KeepsNamesChildrenFlagsAndComponentFields) {
    Engine engine;
    auto tpl = SceneObject::CreateDetached("Card");
    SceneObject* icon = tpl->CreateChild("Icon");
    icon->SetActive(false);
    icon->transform().SetLocalPosition({3, 4, 0});
    auto* tint = tpl->AddComponent<Tinted>();
    tint->hue = 7;
    tint->target = icon;
    tpl->AddComponent<Uncopyable>();
    EXPECT_EQ(tint->awakes, 0) << "a detached template runs no hooks";

    SceneObject* parent = SceneObject::Create("Parent");
    parent->transform().SetLocalPosition({100, 0, 0});
    SceneObject* copy = Instantiate(*tpl, parent);
    EXPECT_EQ(copy->name(), "Card(Clone)");
    ASSERT_EQ(copy->childCount(), 1u);
    SceneObject* copiedIcon = copy->GetChild(0);
    EXPECT_EQ(copiedIcon->name(), "Icon");
    EXPECT_FALSE(copiedIcon->activeSelf());
    // The copy sits at its parent's origin, so the icon's world position is (100, 0, 0) + (3, 4,
    // 0) = (103, 4, 0).
    EXPECT_TRUE(NearlyEqual(copiedIcon->transform().position(), Vec3{103, 4, 0}));
    auto* copiedTint = copy->GetComponent<Tinted>();
    ASSERT_NE(copiedTint, nullptr);
    EXPECT_EQ(copiedTint->hue, 7);
    EXPECT_EQ(copiedTint->awakes, 1);
    EXPECT_TRUE(copiedTint->target.Is(copiedIcon)) << "references inside the tree follow the copy";
    EXPECT_EQ(copy->GetComponent<Uncopyable>(), nullptr);

    SceneObject* placed = Instantiate(*tpl, Vec3{5, 5, 0}, parent);
    // This overload takes a world position: read as local under the parent at x = 100, it would
    // give (105, 5, 0).
    EXPECT_TRUE(NearlyEqual(placed->transform().position(), Vec3{5, 5, 0}));
}

TEST(CloneTest, EveryReferenceIntoTheTreeFollowsItsOwnCopyAndOneOutsideStays) {
    Engine engine;
    SceneObject* outside = SceneObject::Create("Outside");
    auto tpl = SceneObject::CreateDetached("List");
    constexpr int kRows = 24;
    std::vector<SceneObject*> rows;
    for (int i = 0; i < kRows; ++i) rows.push_back(tpl->CreateChild("Row" + std::to_string(i)));
    // Each row points at the row after it (the last at the first): lookups out of adding order.
    for (int i = 0; i < kRows; ++i) rows[i]->AddComponent<Tinted>()->target = rows[(i + 1) % kRows];
    tpl->AddComponent<Tinted>()->target = outside;

    SceneObject* copy = Instantiate(*tpl);
    ASSERT_EQ(copy->childCount(), static_cast<size_t>(kRows));
    for (int i = 0; i < kRows; ++i) {
        const auto* tint = copy->GetChild(i)->GetComponent<Tinted>();
        ASSERT_NE(tint, nullptr);
        // For row 23 the index is (23 + 1) % 24 = 0, the first row of the copy and not of the
        // template.
        EXPECT_TRUE(tint->target.Is(copy->GetChild((i + 1) % kRows))) << "row " << i;
    }
    EXPECT_TRUE(copy->GetComponent<Tinted>()->target.Is(outside));
}

}  // namespace
