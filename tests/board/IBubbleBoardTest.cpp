/*
 * Checks what a board answers when a derived class overrides nothing, so that code calling it can
 * rely on each default. Most operations do nothing or return null, zero or an empty value, while
 * the colour request still calls back, because its caller waits for it. A small derived board then
 * shows that this callback follows an overridden colour rule.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BoardFixture.h"
#include "board/IBubbleBoard.h"
#include "platform/scene/SceneObject.h"

namespace {

class IBubbleBoardTest : public ::testing::Test {
  protected:
    BoardFixture fixture;
    // Declared after the fixture and therefore created after it. The pointer is borrowed from the
    // scene object.
    IBubbleBoard* board = platform::SceneObject::Create("Board")->AddComponent<IBubbleBoard>();
};

TEST_F(IBubbleBoardTest, AnEmptyBoardStartsWithEmptyLists) {
    // This list is absent, not merely empty as the two below are, so it has to be tested before
    // use.
    EXPECT_FALSE(board->_bubbleList.has_value());
    EXPECT_FLOAT_EQ(board->_LoadUpAddSpeed, 1);
    EXPECT_TRUE(board->machineBubbleList.empty());
    EXPECT_TRUE(board->AllVisualBubble.empty());
    EXPECT_FALSE(board->isPropEliminate);
    EXPECT_EQ(board->lowestBubbleY, 0);
}

TEST_F(IBubbleBoardTest, EveryOperationInSlotOrderAnswersAsAnEmptyBoard) {
    EXPECT_FALSE(board->isDoneLoading());
    EXPECT_EQ(board->getMapData(), nullptr);
    EXPECT_EQ(board->getBubbleList(), nullptr);
    board->SetPropConnect();
    board->InitBubbleBoard(platform::SceneObject::Create("PropsParent"));
    board->increaseBubbleType();
    EXPECT_EQ(board->GetRandomColor(), 0);
    // GetRandomColor (force, callback): below.
    board->DropEveryThing();
    board->GetArrowHigh(nullptr);
    // No fire list at all, whereas the guide list below exists and is empty; a caller has to tell
    // the two apart.
    EXPECT_EQ(board->GetFireList({0, 0, 0}, {1, 2, 0}), std::nullopt);
    board->SetHighFalse();
    const auto guide = board->GetGuideList();
    ASSERT_TRUE(guide.has_value());
    EXPECT_TRUE(guide->empty());
    EXPECT_EQ(board->FindNearestAvailableGrid({1.3f, -2.1f, 0}), platform::Vec3());
    // CheckPos: below.
    GridCell cell{5, -3};
    EXPECT_EQ(board->GetBubbleBySite(nullptr, BubbleSiteType::Right, cell), nullptr);
    EXPECT_EQ(board->GetBubbleBySite(4, -2, BubbleSiteType::LeftUp, cell), nullptr);
    EXPECT_EQ(cell, (GridCell{5, -3})) << "the cell is not written";
    // Unlike the colour request, this one never calls back on an empty board, so nothing may wait
    // for it.
    int fishCalls = 0;
    board->GetAirDumFishDirection(nullptr, [&](int) { ++fishCalls; });
    EXPECT_EQ(fishCalls, 0);
    EXPECT_EQ(board->GetActiveMachineBubble(), nullptr);
    board->Destroy();
    EXPECT_EQ(board->GetAllScreenBubbles(11), std::nullopt);
}

TEST_F(IBubbleBoardTest, TheColourCallbackIsCalledExactlyOnce) {
    for (const bool force : {false, true}) {
        std::vector<int> colours;
        board->GetRandomColor(force, [&](int colour) { colours.push_back(colour); });
        // The colour is already here before any frame has run, so the callback is made inside the
        // call. The frames stepped next show that it does not come a second time.
        EXPECT_EQ(colours, std::vector<int>{0});
        fixture.engine.StepFrames(3);
        EXPECT_EQ(colours.size(), 1U);
    }
    board->GetRandomColor(false, nullptr);  // no callback: nothing to call
}

// A board that knows only its single-colour rule still answers the waiting controller once.
class RedBoard : public IBubbleBoard {
  public:
    // Overriding one overload hides the other by name, so without the using line the callback form
    // could not be called on a RedBoard.
    int GetRandomColor() override { return 3; }
    using IBubbleBoard::GetRandomColor;
};

TEST_F(IBubbleBoardTest, TheDefaultCallbackAnswerFollowsTheColourRule) {
    auto* red = platform::SceneObject::Create("Red")->AddComponent<RedBoard>();
    std::vector<int> colours;
    // The inherited callback form asks the virtual GetRandomColor, which is why 3 arrives here and
    // not the default 0.
    red->GetRandomColor(false, [&](int colour) { colours.push_back(colour); });
    EXPECT_EQ(colours, std::vector<int>{3});
}

TEST_F(IBubbleBoardTest, CheckPosAlwaysGivesTwoElements) {
    const std::array<int, 2> ceiling = board->CheckPos({0.5f, 3.0f, 0}, nullptr);
    EXPECT_EQ(ceiling[0], -1);
    EXPECT_EQ(ceiling[1], -1);
    // Checked while compiling; the call inside decltype is never run.
    static_assert(std::tuple_size_v<decltype(board->CheckPos({}, nullptr))> == 2);
}

}  // namespace
