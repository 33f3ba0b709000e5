/*
 * Checks how a rectangle's anchors, pivot, size delta and anchored position turn into a size and
 * world corners. Most expectations are read straight after a setter, without stepping the engine,
 * so derived values have to be current on every read. With no camera, world units equal screen
 * points and the numbers can be worked out from the canvas centre (360, 640); the last test adds a
 * camera and checks the scaled case.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "tests/platform/ui/UiFixture.h"

using namespace uitest;

namespace {

RectTransform* Rect(SceneObject* object) {
    return object->GetComponent<RectTransform>();
}

TEST(RectTransformTest, AnchorsPivotAndSizeDeltaPlaceTheRectangle) {
    UiScene ui;
    SceneObject* panel = UiScene::Box("Panel", ui.canvas, {0, 0}, {400, 600}, false);
    SceneObject* bar = UiScene::Box("Bar", panel, {0, 0}, {0, 0}, false);
    RectTransform* r = Rect(bar);
    // Both anchors lie on the panel's top edge, one at each end, so the width follows the panel
    // while the height comes from the size delta alone: 400 - 20 = 380 and 0 + 80 = 80.
    r->SetAnchorMin({0, 1});
    r->SetAnchorMax({1, 1});
    r->SetPivot({0.5f, 1});
    r->SetSizeDelta({-20, 80});
    r->SetAnchoredPosition({0, -10});
    EXPECT_EQ(r->size(), (Vec2{380, 80})) << "stretched across, 20 narrower";
    const auto corners = r->GetWorldCorners();
    // The panel spans (160, 340) to (560, 940). The pivot is on the bar's top edge, 10 below 940,
    // so the bar runs from 930 down to 850 and from 360 - 190 = 170 to 550.
    EXPECT_TRUE(NearlyEqual(corners[0], Vec3{170, 850, 0})) << "bottom-left";
    EXPECT_TRUE(NearlyEqual(corners[2], Vec3{550, 930, 0})) << "top-right, 10 below the panel's top";
    // Offsets run from the anchor to the matching corner: 170 - 160 = 10 and 850 - 940 = -90 for
    // the lower left.
    EXPECT_EQ(r->offsetMin(), (Vec2{10, -90}));
    EXPECT_EQ(r->offsetMax(), (Vec2{-10, -10}));

    // Moves the lower-left corner to (160, 840), which has to change both the size and the
    // anchored position.
    r->SetOffsetMin({0, -100});
    EXPECT_EQ(r->size(), (Vec2{390, 90}));
    EXPECT_EQ(r->offsetMax(), (Vec2{-10, -10})) << "the other corner stays";
}

TEST(RectTransformTest, ChangingAParentKeepsTheAnchoredPositionsBelowIt) {
    UiScene ui;
    SceneObject* panel = UiScene::Box("Panel", ui.canvas, {0, 0}, {400, 400}, false);
    SceneObject* corner = UiScene::Box("Corner", panel, {0, 0}, {50, 50}, false);
    Rect(corner)->SetAnchorMin({1, 1});
    Rect(corner)->SetAnchorMax({1, 1});
    Rect(corner)->SetAnchoredPosition({-25, -25});
    Rect(panel)->SetSizeDelta({600, 800});
    EXPECT_EQ(Rect(corner)->anchoredPosition(), (Vec2{-25, -25}));
    // The panel now spans (60, 240) to (660, 1040); a 50 x 50 box centred 25 in from its corner
    // touches that corner.
    EXPECT_TRUE(NearlyEqual(Rect(corner)->GetWorldCorners()[2], Vec3{660, 1040, 0}))
        << "still in the top-right corner";

    Rect(panel)->SetPivot({0, 0});
    EXPECT_EQ(Rect(panel)->anchoredPosition(), (Vec2{0, 0}))
        << "a pivot change keeps the position, moving the rectangle";
    // The panel's lower-left corner now sits on (360, 640), so its top-right is at 360 + 600 and
    // 640 + 800.
    EXPECT_TRUE(NearlyEqual(Rect(corner)->GetWorldCorners()[2], Vec3{960, 1440, 0}));
}

TEST(RectTransformTest, ARectangleFollowsItsParentsSizeAndANewParent) {
    UiScene ui;
    SceneObject* small = UiScene::Box("Small", ui.canvas, {0, 0}, {100, 100}, false);
    SceneObject* large = UiScene::Box("Large", ui.canvas, {0, 0}, {400, 200}, false);
    SceneObject* fill = UiScene::Box("Fill", small, {0, 0}, {0, 0}, false);
    UiScene::Stretch(*fill);
    EXPECT_EQ(Rect(fill)->size(), (Vec2{100, 100}));
    Rect(small)->SetSizeDelta({120, 80});
    EXPECT_EQ(Rect(fill)->size(), (Vec2{120, 80})) << "the parent grew";
    fill->SetParent(large, false);
    EXPECT_EQ(Rect(fill)->size(), (Vec2{400, 200})) << "another parent";
    Rect(large)->SetAnchorMin({0, 0});
    Rect(large)->SetAnchorMax({1, 0});
    // Spread anchors add the size delta to the parent's width: 720 + 400 = 1120. The height stays
    // 200 because both anchors have y = 0.
    EXPECT_EQ(Rect(fill)->size(), (Vec2{1120, 200})) << "the new parent now spans the canvas's width";
}

TEST(RectTransformTest, InsetFromAnEdgeAndScreenPointsInTheRectangle) {
    UiScene ui;
    SceneObject* panel = UiScene::Box("Panel", ui.canvas, {0, 0}, {400, 400}, false);
    SceneObject* item = UiScene::Box("Item", panel, {0, 0}, {10, 10}, false);
    Rect(item)->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 30, 100);
    Rect(item)->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 20, 50);
    const auto corners = Rect(item)->GetWorldCorners();
    EXPECT_TRUE(NearlyEqual(corners[1], Vec3{180, 810, 0})) << "top-left, 20 in and 30 down";
    EXPECT_TRUE(NearlyEqual(corners[3], Vec3{230, 710, 0}));

    // The item spans (180, 710) to (230, 810), so (205, 760) is its centre, where the pivot and
    // the local origin are.
    EXPECT_TRUE(NearlyEqual(Rect(item)->ScreenToLocalPoint({205, 760}), Vec2{0, 0}));
    EXPECT_TRUE(Rect(item)->ContainsScreenPoint({181, 711}));
    EXPECT_FALSE(Rect(item)->ContainsScreenPoint({179, 760}));
}

TEST(RectTransformTest, ARootCanvasCoversTheScreenInFrontOfTheCamera) {
    UiScene ui;
    EXPECT_EQ(Rect(ui.canvas)->size(), (Vec2{720, 1280}));
    EXPECT_TRUE(NearlyEqual(Rect(ui.canvas)->GetWorldCorners()[0], Vec3{0, 0, 0}))
        << "no camera: screen points";

    SceneObject* eye = SceneObject::Create("Main Camera");
    eye->transform().SetLocalPosition({1, 2, -10});
    eye->AddComponent<Camera>()->SetOrthographicSize(6.4f);
    // Fits the canvas to the new camera without stepping the engine.
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(Rect(ui.canvas)->size(), (Vec2{720, 1280}));
    const auto corners = Rect(ui.canvas)->GetWorldCorners();
    // An orthographic size of 6.4 is half the visible height; half the width is 6.4 * 720 / 1280 =
    // 3.6. The canvas keeps its 720 x 1280 units, so one unit becomes 0.01 in the world.
    EXPECT_TRUE(NearlyEqual(corners[0], Vec3{1 - 3.6f, 2 - 6.4f, 0}, 1e-3f));
    EXPECT_TRUE(NearlyEqual(corners[2], Vec3{1 + 3.6f, 2 + 6.4f, 0}, 1e-3f));

    SceneObject* button = UiScene::Box("Button", ui.canvas, {100, 0}, {50, 50});
    const Vec3 world = button->transform().position();
    EXPECT_TRUE(NearlyEqual(Camera::main()->WorldToScreenPoint(world).xy(), kCentre + Vec2{100, 0}, 1e-3f));
    EXPECT_TRUE(NearlyEqual(Camera::main()->ScreenToWorldPoint({460, 640, 0}).xy(), world.xy(), 1e-4f));
}

}  // namespace
