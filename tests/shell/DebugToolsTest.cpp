/*
 * Checks two tool components: one finds scores that divide to whole numbers, the other draws
 * rectangles as pieces of an overlay. The score test calls the search directly and then through a
 * component, reading both the returned list and the log. The rectangle tests set `rects` on the
 * component, step the engine so that it redraws, and read the active children of the overlay.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiComponents.h"
#include "shell/CalculateScore.h"
#include "shell/DrawRect.h"
#include "tests/framework/FreshEngine.h"

namespace {

using Values = std::vector<int64_t>;

TEST(CalculateScoreTest, FindsTheScoresWholeInBothListsAndLogsEach) {
    FreshEngine fresh;
    // 0..30 / 0.15 is whole at multiples of 20 up to 200; 0..60 / 0.6 at multiples of 5 up to 100.
    EXPECT_EQ(CalculateScore::WholeQuotients(0, 30, 0.15),
              (Values{0, 20, 40, 60, 80, 100, 120, 140, 160, 180, 200}));
    // The second argument is a span and not an end: start 1 with span 1 tries 1 and 2, and 1 / 0.6
    // and 2 / 0.6 both leave a fraction.
    EXPECT_EQ(CalculateScore::WholeQuotients(1, 1, 0.6), Values{}) << "1.666… and 3.333… are not whole";

    platform::LogCapture log;
    auto* tool = platform::SceneObject::Create("Tool")->AddComponent<CalculateScore>();
    // Calculate keeps the scores found in both lists: multiples of 20 that are also multiples of 5
    // and at most 100.
    EXPECT_EQ(tool->Calculate(), (Values{0, 20, 40, 60, 80, 100}));
    EXPECT_TRUE(log.Contains("计算结果----0"));
    EXPECT_TRUE(log.Contains("计算结果----100"));
    EXPECT_FALSE(log.Contains("计算结果----120")) << "past the second list";

    // With the third list on, a score must be in that one too: 50 .. 150 removes 0, 20 and 40,
    // while 120 and 140 still fail the second list.
    tool->isCalculateScore3 = true;
    tool->score3 = 30;  // 30..90 / 0.6: 50 .. 150
    EXPECT_EQ(tool->Calculate(), (Values{60, 80, 100}));
}

struct DrawRectTest : FreshEngine, ::testing::Test {
    DrawRect* tool = nullptr;
    DrawRectTest() {
        platform::RegisterUiComponents();
        tool = platform::SceneObject::Create("Tool")->AddComponent<DrawRect>();
    }
    // Inactive children are skipped, so a piece that stays in the overlay but is hidden does not
    // count.
    std::vector<platform::SceneObject*> Shown() const {
        std::vector<platform::SceneObject*> shown;
        if (!tool->overlay()) return shown;
        for (platform::SceneObject* piece : tool->overlay()->children()) {
            if (piece->activeSelf()) shown.push_back(piece);
        }
        return shown;
    }
};

TEST_F(DrawRectTest, WithoutRectanglesItDrawsNothing) {
    engine.Step();
    engine.Step();
    EXPECT_EQ(DrawRect::Instance.Get(), tool);
    EXPECT_EQ(tool->overlay(), nullptr);
}

TEST_F(DrawRectTest, EachRectangleIsAFaintFillWithSolidEdgesUntilRemoved) {
    engine.Step();
    tool->rects = {{{300, 200}, {100, 50}}};  // corners in either order
    engine.Step();
    const std::vector<platform::SceneObject*> pieces = Shown();
    ASSERT_EQ(pieces.size(), 5u);
    // The smaller corner (100, 50) becomes the position, and the size is 300 - 100 by 200 - 50.
    const auto* fill = pieces[0]->GetComponent<platform::RectTransform>();
    EXPECT_EQ(fill->anchoredPosition(), (platform::Vec2{100, 50}));
    EXPECT_EQ(fill->sizeDelta(), (platform::Vec2{200, 150}));
    EXPECT_EQ(pieces[0]->GetComponent<platform::Image>()->color(), DrawRect::kFill);
    for (size_t edge = 1; edge < pieces.size(); ++edge)
        EXPECT_EQ(pieces[edge]->GetComponent<platform::Image>()->color(), DrawRect::kEdge) << edge;
    // The edge lies inside the rectangle: its lower side is one edge width below y = 200.
    EXPECT_EQ(pieces[2]->GetComponent<platform::RectTransform>()->anchoredPosition(),
              (platform::Vec2{100, 200 - DrawRect::kEdgeWidth}))
        << "the top edge";

    tool->rects.clear();
    engine.Step();
    EXPECT_TRUE(Shown().empty());
}

}  // namespace
