/*
 * Checks a scroll view driven by scripted drags, the wheel and direct calls. Input is queued on
 * the script and played through the engine, and the result is read from the content's anchored
 * position. That position is 0 at the top and 1200 - 300 = 900 at the bottom, while the normalized
 * value runs the other way, from 1 to 0.
 */
#include <gtest/gtest.h>

#include "platform/ui/ScrollRect.h"
#include "tests/platform/ui/UiFixture.h"

using namespace uitest;

namespace {

// A 300 x 300 view at the screen centre over a 300 x 1200 list whose top starts at the view's top.
struct ListView {
    UiScene ui;
    SceneObject* view = UiScene::Box("View", ui.canvas, {0, 0}, {300, 300});
    SceneObject* content = UiScene::Box("Content", view, {0, 0}, {300, 1200});
    ScrollRect* scroll = view->AddComponent<ScrollRect>();

    ListView() {
        auto* rect = content->GetComponent<RectTransform>();
        // Anchor and pivot both go to the top edge, so the anchored y is exactly the distance
        // scrolled. They are set before the position, which is measured from them.
        rect->SetAnchorMin({0.5f, 1});
        rect->SetAnchorMax({0.5f, 1});
        rect->SetPivot({0.5f, 1});
        rect->SetAnchoredPosition({0, 0});
        scroll->SetContent(rect);
        scroll->SetHorizontal(false);
    }
    float y() const { return content->GetComponent<RectTransform>()->anchoredPosition().y; }
};

TEST(ScrollRectTest, DraggingMovesTheContentAndInertiaCarriesItOn) {
    ListView list;
    EXPECT_FLOAT_EQ(list.scroll->verticalNormalizedPosition(), 1) << "at the top";
    list.ui.script->Drag(kCentre, kCentre + Vec2{30, 200}, 10);
    list.ui.Play();
    EXPECT_NEAR(list.y(), 200, 25) << "moved with the finger, only vertically";
    EXPECT_EQ(list.content->GetComponent<RectTransform>()->anchoredPosition().x, 0);
    const float released = list.y();
    list.ui.engine.StepSeconds(0.5);
    EXPECT_GT(list.y(), released + 20) << "inertia";
    list.ui.engine.StepSeconds(5);
    // An exact comparison: the speed has to end at zero, not just get close to it.
    EXPECT_EQ(list.scroll->velocity(), (Vec2{})) << "and it comes to rest";
}

TEST(ScrollRectTest, APullPastTheEndSpringsBackAndClampedContentStops) {
    ListView list;
    list.ui.script->Drag(kCentre, kCentre + Vec2{0, -200}, 10);
    list.ui.Play();
    EXPECT_LT(list.y(), 0) << "pulled down past the top, held back elastically";
    // Elastic movement follows the finger only partly, so a pull of 200 moves the content by less.
    EXPECT_GT(list.y(), -200);
    list.ui.engine.StepSeconds(2);
    EXPECT_NEAR(list.y(), 0, 0.5);

    list.scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    // The drag is far longer than the 900 available, so only clamping can stop the content there.
    list.ui.script->Drag(kCentre, kCentre + Vec2{0, 2000}, 10);
    list.ui.Play();
    EXPECT_NEAR(list.y(), 900, 0.01) << "the bottom of the list meets the bottom of the view";
}

TEST(ScrollRectTest, NormalizedPositionAndTheWheel) {
    ListView list;
    list.scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(list.y(), 900, 0.01);
    list.scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(list.y(), 450, 0.01);
    std::vector<Vec2> reported;
    list.scroll->onValueChanged.AddListener(platform::kUnbound, [&](Vec2 p) { reported.push_back(p); });
    list.scroll->SetScrollSensitivity(10);
    list.ui.script->Scroll(kCentre, {0, 3});
    list.ui.Play();
    // Three notches at a sensitivity of 10 move the content by 30, from 450 to 420.
    EXPECT_NEAR(list.y(), 420, 0.01) << "turned away: the content moves down";
    ASSERT_FALSE(reported.empty());
    EXPECT_NEAR(reported.back().y, 1 - 420.0f / 900, 1e-3);
}

}  // namespace
