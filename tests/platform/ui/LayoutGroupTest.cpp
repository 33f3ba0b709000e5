/*
 * Checks where vertical, horizontal and grid layout groups put their children. A test builds a 400
 * x 400 group under a canvas, sets up the layout component, gets a layout by stepping the engine
 * or forcing a rebuild, then compares child corners and sizes. Positions are read from the group's
 * top-left with y growing downwards, so the expected numbers are plain sums of padding, sizes and
 * spacing.
 */
#include <gtest/gtest.h>

#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "tests/platform/ui/UiFixture.h"

using namespace uitest;

namespace {

// Top-left corner of a child relative to the top-left of its 400 x 400 parent at the screen centre.
Vec2 TopLeft(SceneObject* child) {
    // Corner 1 is the top-left one. A 400 x 400 box centred on (360, 640) has its left edge at 160
    // and its top at 840; subtracting from 840 makes y grow downwards.
    const Vec3 corner = child->GetComponent<RectTransform>()->GetWorldCorners()[1];
    return {corner.x - 160, 840 - corner.y};
}

Vec2 Size(SceneObject* child) {
    return child->GetComponent<RectTransform>()->size();
}

struct Row {
    // Must stay first: the boxes below are initialised from ui.canvas, and members are built in
    // declaration order.
    UiScene ui;
    SceneObject* group = UiScene::Box("Group", ui.canvas, {0, 0}, {400, 400}, false);
    SceneObject* a = UiScene::Box("A", group, {0, 0}, {100, 50});
    SceneObject* b = UiScene::Box("B", group, {0, 0}, {60, 80});
    SceneObject* c = UiScene::Box("C", group, {0, 0}, {40, 40});
};

TEST(LayoutGroupTest, AVerticalGroupStacksItsChildrenWithPaddingAndSpacing) {
    Row row;
    auto* layout = row.group->AddComponent<VerticalLayoutGroup>();
    layout->SetPadding({10, 10, 20, 0});
    layout->SetSpacing(5);
    layout->SetChildForceExpandHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildAlignment(TextAnchor::UpperCenter);
    row.c->SetActive(false);
    row.ui.engine.Step();
    // Padding leaves 380 across, so A starts at 10 + (380 - 100) / 2 = 150 and B at 10 + (380 -
    // 60) / 2 = 170.
    EXPECT_EQ(TopLeft(row.a), (Vec2{150, 20})) << "centred across, below the top padding";
    EXPECT_EQ(TopLeft(row.b), (Vec2{170, 75})) << "50 high, then 5 spacing";
    EXPECT_EQ(Size(row.b), (Vec2{60, 80})) << "sizes are kept without size control";
}

TEST(LayoutGroupTest, AHorizontalGroupControllingSizesSharesTheSpaceLeft) {
    Row row;
    auto* layout = row.group->AddComponent<HorizontalLayoutGroup>();
    layout->SetSpacing(10);
    layout->SetChildControlWidth(true);
    layout->SetChildControlHeight(true);
    // Lays the group out at once, with no engine step. Two gaps of 10 come off the 400.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*row.group->GetComponent<RectTransform>());
    // Images without sprites ask for nothing; force expand shares the 380 left evenly.
    for (SceneObject* child : {row.a, row.b, row.c})
        EXPECT_TRUE(NearlyEqual(Size(child), Vec2{380.0f / 3, 400}));
    EXPECT_TRUE(NearlyEqual(TopLeft(row.c), Vec2{2 * (380.0f / 3 + 10), 0}));
}

TEST(LayoutGroupTest, AGridFillsRowsOfCells) {
    UiScene ui;
    SceneObject* group = UiScene::Box("Group", ui.canvas, {0, 0}, {400, 400}, false);
    auto* grid = group->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 20});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    std::vector<SceneObject*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(UiScene::Box("Cell" + std::to_string(i), group, {0, 0}, {1, 1}));
    ui.engine.Step();
    EXPECT_EQ(TopLeft(cells[0]), (Vec2{0, 0}));
    EXPECT_EQ(TopLeft(cells[2]), (Vec2{220, 0}));
    // With three columns, index 4 is column 1 of row 1: 100 + 10 across and 50 + 20 down.
    EXPECT_EQ(TopLeft(cells[4]), (Vec2{110, 70}));
    EXPECT_EQ(Size(cells[4]), (Vec2{100, 50}));
}

TEST(LayoutGroupTest, AGroupLaysOutAgainOnlyWhenWhatItPlacesChanged) {
    Row row;
    row.group->AddComponent<VerticalLayoutGroup>()->SetChildForceExpandHeight(false);
    row.ui.engine.Step();
    const Vec2 placed = TopLeft(row.b);
    // Changes only B's position, not a size or the set of children, so the next step must not put
    // B back.
    row.b->transform().SetLocalPosition(row.b->transform().localPosition() + Vec3{7, 0, 0});
    row.ui.engine.Step();
    EXPECT_EQ(TopLeft(row.b), (placed + Vec2{7, 0})) << "a moved child (a tween) is left where it was moved";

    row.a->SetActive(false);
    row.ui.engine.Step();
    EXPECT_EQ(TopLeft(row.b).y, 0) << "a child leaving moves the others up";
}

}  // namespace
