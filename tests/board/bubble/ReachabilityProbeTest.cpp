/*
 * Checks whether a shot can reach a bubble, first through HasClearApproach with made-up blocking
 * rules, then through Bubble::IsCheckBox on a small board. HasClearApproach walks two lines
 * downwards from a cell below the bubble and asks a rule given by the caller about the points on
 * them. Place fills the list that ListBoard hands out, and the bubble methods read the board
 * through that list. The last test joins the two halves by comparing IsCheckBox with
 * HasClearApproach fed by CheckPos.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "BubbleFixture.h"
#include "board/GlobalData.h"
#include "board/IBubbleBoard.h"
#include "board/bubble/ReachabilityProbe.h"
#include "platform/core/Random.h"
#include "platform/scene/SceneObject.h"

namespace {

using platform::Vec2;

TEST(ReachabilityProbeTest, ACellBelowWithAClearLineReachesTheBubble) {
    const Vec2 bubble{0, 1};
    const std::vector<Vec2> below{{0.5f, 0}};
    std::vector<Vec2> asked;
    // Records every point asked about, in order. With the cell at (0.5, 0) and the bubble at (0,
    // 1), dx is -0.5 and dy is 1, so the mirror line starts at (0, -1), which is refused, and the
    // continuation starts at (1, -1).
    auto blockedFirstLine = [&asked](Vec2 p) {
        asked.push_back(p);
        return p.x < 0.5f;  // the mirror line runs towards smaller x here
    };
    EXPECT_TRUE(HasClearApproach(bubble, below, blockedFirstLine));
    // One refused mirror point and eleven continuation points make 12. This is an ASSERT because
    // the lines below index into the list.
    ASSERT_GE(asked.size(), 12u);
    EXPECT_FLOAT_EQ(asked[0].x, 0);  // mirror image: cell + (dx, -dy)
    EXPECT_FLOAT_EQ(asked[0].y, -1);
    EXPECT_FLOAT_EQ(asked[1].x, 1);  // continuation: cell + (-dx, -dy)
    EXPECT_FLOAT_EQ(asked.back().x, 0.5f + 11 * 0.5f);
    EXPECT_FLOAT_EQ(asked.back().y, -11);

    EXPECT_FALSE(HasClearApproach(bubble, below, [](Vec2) { return true; }));
    auto blockedFar = [](Vec2 p) { return p.y < -10.5f; };  // only the 11th step
    EXPECT_FALSE(HasClearApproach(bubble, below, blockedFar));
}

TEST(ReachabilityProbeTest, CellsLevelWithOrAboveTheBubbleAndNoCellsReachNothing) {
    const Vec2 bubble{0, 0};
    auto free = [](Vec2) { return false; };
    // One cell is level with the bubble and the other 0.4 above it, so both are refused although
    // the rule blocks nothing.
    EXPECT_FALSE(HasClearApproach(bubble, std::vector<Vec2>{{0.455f, 0}, {0.2f, 0.4f}}, free));
    EXPECT_FALSE(HasClearApproach(bubble, {}, free));
}

// A board holding its bubbles in a plain list, its world origin at y 0.
class ListBoard : public IBubbleBoard {
  public:
    BubbleList bubbles;
    BubbleList* getBubbleList() override { return &bubbles; }
};

class IsCheckBoxTest : public ::testing::Test, public BubbleFixture {
  protected:
    ListBoard* board = platform::SceneObject::Create("Board")->AddComponent<ListBoard>();

    // Keeps the cell coordinates and the local position in step, since the tests rely on both. It
    // does not check whether the cell is taken already.
    Bubble* Place(int x, int y) {
        Bubble* bubble = Make(1);
        bubble->_positionX = x;
        bubble->_positionY = y;
        bubble->transform().SetLocalPosition(GlobalData::GetMapLocalPosition(x, y));
        board->bubbles.push_back(bubble);
        return bubble;
    }
};

TEST_F(IsCheckBoxTest, ABubbleWhoseLowerCellsAreBothTakenCannotBeReached) {
    Bubble* target = Place(5, -2);
    // The cells below (5, -2) are (4, -3) and (5, -3); this takes the first and leaves the second
    // open.
    Place(4, -3);
    EXPECT_TRUE(target->IsCheckBox(*board)) << "one free cell below, nothing under it";
    Place(5, -3);
    EXPECT_FALSE(target->IsCheckBox(*board));
}

TEST_F(IsCheckBoxTest, PoppingBubblesAndBubblesWithSixLinksDoNotBlockTheLines) {
    Bubble* target = Place(5, -2);
    Place(4, -3);
    // The first steps of both lines from the free cell (5, -3).
    Bubble* left = Place(5, -4);
    Bubble* right = Place(6, -4);
    EXPECT_FALSE(target->IsCheckBox(*board));

    left->markedToKill = right->markedToKill = true;
    EXPECT_TRUE(target->IsCheckBox(*board));

    left->markedToKill = right->markedToKill = false;
    // Six entries naming the same bubble are enough, so the number of links matters here and not
    // which bubbles they are.
    left->linkedBubbles.assign(6, target);
    right->linkedBubbles.assign(6, target);
    EXPECT_TRUE(target->IsCheckBox(*board));
}

TEST_F(IsCheckBoxTest, PointsAboveTheBoardCountAsBlocked) {
    Bubble* target = Place(5, -2);
    EXPECT_FALSE(target->CheckPos({0, -5}, *board));
    EXPECT_TRUE(target->CheckPos({0, 0.1f}, *board));
    EXPECT_TRUE(target->CheckPos({2.3f, -0.75f}, *board)) << "meets the target itself";
    Bubble* met = nullptr;
    EXPECT_TRUE(target->MeetAnyBubble({2.3f, -0.75f}, *board, met));
    EXPECT_EQ(met, target);
}

TEST_F(IsCheckBoxTest, TheOnePassFormAnswersAsTheProbeOfEveryPointThroughCheckPos) {
    // Ragged boards, some bubbles off their cells or popping, against the rule as first stated.
    platform::Random random(11);
    int reachable = 0;
    for (int round = 0; round < 6; ++round) {
        for (Bubble* b : board->bubbles) b->Destroy();
        board->bubbles.clear();
        for (int y = 0; y > -12; --y) {
            for (int x = 0; x < RowWidth(y); ++x) {
                if (random.Range(0, 10) < 4) continue;
                Bubble* b = Place(x, y);
                // Only the local height changes, so the bubble still occupies its cell while its
                // body lies elsewhere.
                if (random.Range(0, 20) == 0)
                    b->transform().SetLocalPosition({b->transform().localPosition().x, -5});
                b->markedToKill = random.Range(0, 15) == 0;
            }
        }
        for (Bubble* target : board->bubbles) {
            std::vector<Vec2> freeCells;
            for (const GridCell cell : LinkCells(target->Cell())) {
                const bool taken =
                    std::ranges::any_of(board->bubbles, [&](Bubble* b) { return b->Cell() == cell; });
                const platform::Vec3 p = GlobalData::GetMapLocalPosition(cell.x, cell.y);
                if (!taken) freeCells.push_back({p.x, p.y});
            }
            // The line starts from where the bubble really is, which differs from its cell for the
            // displaced ones.
            const platform::Vec3 own = target->transform().localPosition();
            const bool direct = HasClearApproach({own.x, own.y}, freeCells,
                                                 [&](Vec2 pos) { return target->CheckPos(pos, *board); });
            EXPECT_EQ(target->IsCheckBox(*board), direct) << target->_positionX << ", " << target->_positionY;
            reachable += direct;
        }
    }
    // Guards against a run in which nearly every answer is false and the comparison above proves
    // little.
    EXPECT_GT(reachable, 20);
}

}  // namespace
