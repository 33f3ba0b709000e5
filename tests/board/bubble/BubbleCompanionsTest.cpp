/*
 * Checks three helpers around the bubble: the comparers for sets and sorting, the disconnect of a
 * simulation copy, and the pulsing highlight. The comparers work on cell coordinates written
 * straight into factory bubbles, the simulation needs no engine and links plain local objects, and
 * the highlight is read at chosen moments of engine time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "BubbleFixture.h"
#include "board/bubble/BubbleComparers.h"
#include "board/bubble/BubbleSimulation.h"
#include "board/bubble/HighTween.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

namespace {

class BubbleCompanionsTest : public ::testing::Test, public BubbleFixture {
  protected:
    Bubble* At(int x, int y) {
        Bubble* bubble = Make(1);
        bubble->_positionX = x;
        bubble->_positionY = y;
        return bubble;
    }
};

TEST_F(BubbleCompanionsTest, ComparersDropBubblesOfOneCellAndOrderByRow) {
    Bubble* a = At(1, -2);
    Bubble* twin = At(1, -2);
    Bubble* top = At(3, 0);
    Bubble* low = At(0, -5);
    // The same type serves as hash and as equality. Bubbles a and twin share cell (1, -2), so four
    // pointers leave three entries.
    std::unordered_set<Bubble*, BubbleObjEqualityByListValue, BubbleObjEqualityByListValue> unique{a, twin,
                                                                                                   top, low};
    EXPECT_EQ(unique.size(), 3u);

    std::vector<Bubble*> list{a, low, top};
    // Rows count downwards from 0, so the forward order is descending y: 0, -2, -5.
    std::ranges::sort(list, BubblePositionYComparer{});
    EXPECT_EQ(list, (std::vector<Bubble*>{top, a, low}));
    std::ranges::sort(list, BubblePositionYComparerReverse{});
    EXPECT_EQ(list, (std::vector<Bubble*>{low, a, top}));
}

TEST(BubbleSimulationTest, DisconnectLeavesTheNeighboursThatHoldThisCopyAndGoesOnPastAMissingOne) {
    BubbleSimulation self, holds, other, unrelated;
    holds.linkedBubbles = {&unrelated, &self};
    other.linkedBubbles = {&unrelated};
    // The null sits in the middle, so reaching the log line with index 1 of 3 is not enough: other
    // must still be passed over unharmed.
    self.linkedBubbles = {&holds, nullptr, &other};
    platform::LogCapture log;
    self.DisconnectBubble();
    EXPECT_EQ(holds.linkedBubbles, (std::vector<BubbleSimulation*>{&unrelated}));
    EXPECT_EQ(other.linkedBubbles, (std::vector<BubbleSimulation*>{&unrelated}));
    EXPECT_EQ(self.linkedBubbles.size(), 3u);
    EXPECT_TRUE(log.Contains("i :1  count:3"));
}

TEST_F(BubbleCompanionsTest, TheHighlightPulsesOnlyWhenAskedAndStopsWhenHidden) {
    platform::SceneObject* light = platform::SceneObject::Create("HighLight");
    auto* renderer = light->AddComponent<platform::SpriteRenderer>();
    light->SetActive(false);
    auto* tween = light->AddComponent<HighTween>();
    light->SetActive(true);
    engine.StepSeconds(0.35);
    EXPECT_FLOAT_EQ(renderer->color().a, 1) << "isShowTween is off";

    light->SetActive(false);
    renderer->SetColor({1, 1, 1, 0});
    // Set while the object is inactive, so the activation that follows starts with the flag on and
    // alpha at 0.
    tween->isShowTween = true;
    light->SetActive(true);
    engine.StepSeconds(0.65);
    EXPECT_GT(renderer->color().a, 0.9f);
    // Alpha is near 1 after 0.65 s and near 0 after 1.35 s, so one pass takes roughly two thirds
    // of a second.
    engine.StepSeconds(0.7);
    EXPECT_LT(renderer->color().a, 0.15f) << "on its way back";

    light->SetActive(false);
    // Sampled after hiding; a tween still running would move it within the next half second.
    const float stopped = renderer->color().a;
    engine.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(renderer->color().a, stopped);
}

}  // namespace
