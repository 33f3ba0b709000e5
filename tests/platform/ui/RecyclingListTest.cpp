/*
 * Checks a list that creates views only for the items near its viewport and reuses them while
 * scrolling. The list works out offsets from the item sizes, calls the provider for each index
 * that comes into range, and the provider asks it for a view of the right template. The tests
 * watch three things: the order of bound indices, the shown edges in viewport space, and the
 * scroll position, which is a double because long lists outgrow float precision. Dragging, inertia
 * and snapping need engine steps, while jumps and refreshes show their effect at once.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/ui/RecyclingList.h"
#include "platform/ui/UiComponents.h"
#include "tests/platform/data/FixtureAssets.h"
#include "tests/platform/ui/UiFixture.h"

using namespace uitest;

namespace {

// A 300 x 300 list at the screen centre over the fixture items "ShortItem" (100 high) and "TallItem"
// (150 high): item 0 short, then tall and short in turn. The provider notes every index it binds.
struct ListScene {
    // Built before the scene and destroyed after it, so the fixture assets are in use for the
    // scene's whole life.
    fixture::UseAssets assets;
    UiScene ui;
    SceneObject* view = nullptr;
    RecyclingList* list = nullptr;
    std::vector<int> bound;

    explicit ListScene(RecyclingList::Direction direction = RecyclingList::Direction::TopToBottom) {
        // Component types are registered before the list makes an item from a template.
        RegisterUiComponents();
        view = UiScene::Box("List", ui.canvas, {0, 0}, {300, 300});
        list = view->AddComponent<RecyclingList>();
        list->direction = direction;
        list->templateFolder = "UI/List/";
        list->margin = 50;
    }

    static std::string TemplateOf(int index) { return index % 2 == 1 ? "TallItem" : "ShortItem"; }

    void Init(int count) {
        // The first list sizes the leading items and the second repeats for the rest: 100, then
        // 150, 100, 150, 100 and so on, which matches the heights of the templates TemplateOf
        // picks.
        list->SetItemSizes({100}, {150, 100});
        // The provider keeps a pointer to this scene, so the scene must stay where it was built.
        list->InitListView(count, [this](RecyclingList& l, int index) {
            bound.push_back(index);
            return l.NewListItem(TemplateOf(index));
        });
    }

    // The item's edges in the viewport's space: top and bottom.
    std::pair<float, float> Edges(int index) const {
        RecyclingListItem* item = list->ShownItemByIndex(index);
        // An item that is not shown gives edges far outside any view, so a comparison with a real
        // edge fails.
        if (!item) return {1e9f, 1e9f};
        const auto corners = item->rect()->GetWorldCorners();
        // The viewport's origin is its centre, so its top is at 150 and its bottom at -150.
        const Vec3 bottom = view->transform().InverseTransformPoint(corners[0]);
        const Vec3 top = view->transform().InverseTransformPoint(corners[1]);
        return {top.y, bottom.y};
    }
};

TEST(RecyclingListTest, AScrollThroughTheWholeListBindsEachIndexAsItEntersAndReusesFewViews) {
    ListScene scene;
    scene.Init(10000);
    EXPECT_EQ(scene.list->ItemOffset(0), 0);
    EXPECT_EQ(scene.list->ItemOffset(1), 100);
    EXPECT_EQ(scene.list->ItemOffset(3), 350);
    // Before item 9999 come the first short item and 4999 pairs of 150 + 100, which makes 1249850.
    EXPECT_EQ(scene.list->ItemOffset(9999), 100 + 4999 * 250.0);
    // Item 2 covers 250 up to 350; 350 itself already belongs to item 3, as checked below.
    EXPECT_EQ(scene.list->IndexAtOffset(349.5), 2);
    scene.list->SetItemSizes({0}, {150});
    EXPECT_EQ(scene.list->ItemOffset(3), 350) << "a size that is not positive is refused";
    EXPECT_EQ(scene.list->IndexAtOffset(350), 3);
    // The range ends at 300 + 50 = 350, exactly where item 3 starts, and that item counts as in
    // range.
    EXPECT_EQ(scene.bound, (std::vector<int>{0, 1, 2, 3})) << "the view and 50 px beyond it";

    const double end = scene.list->maxScrollPosition();
    // A step of 70 is shorter than the shortest item, so no index is jumped over. The call after
    // the loop covers the remainder, as the loop stops short of the end.
    for (double at = 0; at < end; at += 70) scene.list->SetScrollPosition(at);
    scene.list->SetScrollPosition(end);
    std::vector<int> expected;
    for (int i = 0; i < 10000; ++i) expected.push_back(i);
    EXPECT_EQ(scene.bound, expected) << "each index once, in the order they came into range";
    // Viewport and margins span 400. At most three whole items fit between two cut ones, for
    // example 100 + 150 + 100 = 350.
    EXPECT_LE(scene.list->shownItemCount(), 5);
    EXPECT_LE(scene.list->createdItemCount(), 8) << "views are reused per template";
    for (int i = 9995; i < 10000; ++i) {
        RecyclingListItem* item = scene.list->ShownItemByIndex(i);
        // An index that is not shown takes its own template name, so only shown views are really
        // compared.
        const std::string name = item ? item->templateName() : ListScene::TemplateOf(i);
        EXPECT_EQ(name, ListScene::TemplateOf(i)) << "a view is reused for its template only";
    }
    EXPECT_NEAR(scene.Edges(9999).second, -150, 0.01) << "the last item ends at the viewport's bottom";
    // The vertical value runs from 1 at the top to 0 at the bottom; the axis that does not scroll
    // stays 0.
    EXPECT_EQ(scene.list->normalizedPosition(), (Vec2d{0, 0}));
}

TEST(RecyclingListTest, AJumpPutsTheAskedItemAtTheStartEdgeAndTheNormalizedPositionFollows) {
    ListScene scene;
    scene.Init(10000);
    EXPECT_EQ(scene.list->normalizedPosition(), (Vec2d{0, 1})) << "at the top";

    scene.list->MovePanelToItemIndex(7777, 20);
    // The second argument leaves a gap between the viewport's start edge and the item, so the top
    // lies at 130 rather than 150.
    EXPECT_NEAR(scene.Edges(7777).first, 150 - 20, 0.01) << "exact far down a list of 1.25 million px";
    // Item 9999 cannot reach the top: the position stops at the content size less the viewport,
    // and the item's bottom meets the viewport's bottom instead.
    scene.list->MovePanelToItemIndex(9999);
    ASSERT_NE(scene.list->ShownItemByIndex(9999), nullptr) << "the last one, as far as the end allows";
    EXPECT_NEAR(scene.Edges(9999).second, -150, 0.01);

    scene.list->SetNormalizedPosition({0, 0.5});
    EXPECT_DOUBLE_EQ(scene.list->scrollPosition(), scene.list->maxScrollPosition() / 2);
    EXPECT_DOUBLE_EQ(scene.list->normalizedPosition().y, 0.5);
    EXPECT_EQ(scene.list->contentSize(), (Vec2d{300, scene.list->ItemOffset(9999) + 150}));

    // 30 million pixels, where a float position would be off by up to 2 px.
    scene.list->SetItemSizes({}, {3001.5});
    scene.list->MovePanelToItemIndex(9000, 20);
    EXPECT_NEAR(scene.Edges(9000).first, 150 - 20, 0.01);
    const double before = scene.list->scrollPosition();
    // Writing back the value just read must not move the list, so the conversion has to be
    // accurate in both directions.
    scene.list->SetNormalizedPosition(scene.list->normalizedPosition());
    EXPECT_NEAR(scene.list->scrollPosition(), before, 1e-6);

    ListScene upward(RecyclingList::Direction::BottomToTop);
    upward.Init(10);
    EXPECT_EQ(upward.list->normalizedPosition(), (Vec2d{0, 0})) << "bottom to top starts at the bottom";
    EXPECT_NEAR(upward.Edges(0).second, -150, 0.01);
}

TEST(RecyclingListTest, ADragScrollsAndReportsItsStepsAndVelocity) {
    ListScene scene;
    scene.Init(100);
    int begins = 0, drags = 0;
    std::vector<Vec2> ends;
    scene.list->onBeginDrag.AddListener(kUnbound, [&] { ++begins; });
    scene.list->onDrag.AddListener(kUnbound, [&] { ++drags; });
    scene.list->onEndDrag.AddListener(kUnbound, [&](Vec2 v) { ends.push_back(v); });
    scene.ui.script->Drag(kCentre, kCentre + Vec2{0, 400}, 10);
    scene.ui.Play();
    EXPECT_NEAR(scene.list->scrollPosition(), 400, 60) << "content dragged up shows later items";
    EXPECT_EQ(begins, 1);
    EXPECT_GT(drags, 3);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_GT(ends[0].y, 0) << "the content was moving up";
    const double released = scene.list->scrollPosition();
    scene.ui.engine.StepSeconds(0.5);
    EXPECT_GT(scene.list->scrollPosition(), released + 20) << "inertia";

    // Starts again from the top, so that the downward drag pulls past the start of the list.
    scene.list->MovePanelToItemIndex(0);
    scene.ui.script->Drag(kCentre, kCentre + Vec2{0, -200}, 10);
    scene.ui.Play();
    EXPECT_LT(scene.list->scrollPosition(), 0) << "pulled past the top, held back";
    scene.ui.engine.StepSeconds(2);
    EXPECT_NEAR(scene.list->scrollPosition(), 0, 0.5) << "and it springs back";

    scene.list->dragEnabled = false;
    scene.ui.script->Drag(kCentre, kCentre + Vec2{0, 300}, 10);
    scene.ui.Play();
    EXPECT_NEAR(scene.list->scrollPosition(), 0, 0.5) << "scrolling switched off";
    // Two drags have begun so far; the one made while dragging was off adds none.
    EXPECT_EQ(begins, 2);
}

// Three pages as wide as the viewport, left to right, snapping at once after a drag.
struct Pager : ListScene {
    std::vector<int> nearest, finished;
    Pager() : ListScene(RecyclingList::Direction::LeftToRight) {
        list->snapEnabled = true;
        // No drag here comes near this speed, so snapping need not wait for the list to slow down.
        list->snapVelocityThreshold = 99999;
        list->InitListView(3, [this](RecyclingList& l, int index) {
            bound.push_back(index);
            return l.NewListItem("ShortItem");
        });
        list->onSnapNearestChanged.AddListener(kUnbound, [this](int i) { nearest.push_back(i); });
        list->onSnapFinished.AddListener(kUnbound, [this](int i) { finished.push_back(i); });
    }
};

TEST(RecyclingListTest, APagerSnapsToTheNearestPageAndReportsIt) {
    Pager pager;
    pager.ui.Play();
    EXPECT_EQ(pager.nearest, (std::vector<int>{0}));
    // Content dragged 200 to the left brings the position past 150, the middle between page 0 at 0
    // and page 1 at 300, so page 1 is nearest.
    pager.ui.script->Drag(kCentre, kCentre + Vec2{-200, 0}, 10);
    pager.ui.Play();
    pager.ui.engine.StepSeconds(1);
    EXPECT_EQ(pager.list->CurSnapNearestItemIndex(), 1);
    EXPECT_DOUBLE_EQ(pager.list->scrollPosition(), 300) << "page 1 fills the view";
    EXPECT_EQ(pager.nearest, (std::vector<int>{0, 1}));
    EXPECT_EQ(pager.finished, (std::vector<int>{1}));

    pager.list->SnapTo(2, false);
    EXPECT_DOUBLE_EQ(pager.list->scrollPosition(), 600);
    pager.list->SnapTo(0, true);
    pager.ui.engine.StepSeconds(0.1);
    EXPECT_GT(pager.list->scrollPosition(), 0) << "an animated snap takes its time";
    pager.list->ClearSnapData();
    pager.ui.engine.StepSeconds(1);
    EXPECT_GT(pager.list->scrollPosition(), 0) << "a cleared snap goes no further";
    // The immediate snap to page 2 is reported as finished; the cleared snap to page 0 never is.
    EXPECT_EQ(pager.finished, (std::vector<int>{1, 2}));
}

TEST(RecyclingListTest, TheCountChangesWithoutMovingAndTheShownItemsAreBoundAgain) {
    Pager pager;
    pager.list->SnapTo(1, false);
    RecyclingListItem* before = pager.list->ShownItemByIndex(1);
    ASSERT_NE(before, nullptr);
    pager.bound.clear();
    pager.list->RefreshAllShownItems();
    // At position 300 the range with margins is 250 to 650, which cuts into page 0 and page 2.
    EXPECT_EQ(pager.bound, (std::vector<int>{0, 1, 2})) << "page 1 and the margin around it";
    pager.list->SetItemCountKeepPosition(2);
    // Two pages are 600 long, so 300 is still a valid position, the last one.
    EXPECT_DOUBLE_EQ(pager.list->scrollPosition(), 300);
    EXPECT_EQ(pager.list->itemCount(), 2);
    EXPECT_EQ(pager.list->ShownItemByIndex(2), nullptr);
    EXPECT_NE(pager.list->ShownItemByIndex(1), nullptr);
    pager.list->SetItemCountKeepPosition(1);
    // One page fills the view exactly, leaving 0 as the only position.
    EXPECT_DOUBLE_EQ(pager.list->scrollPosition(), 0) << "kept within the shorter list";
    EXPECT_LE(pager.list->createdItemCount(), 3) << "the views came back from the pool";
}

}  // namespace
