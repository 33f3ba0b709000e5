/*
 * Checks the buffer of pending states a bubble carries: a state is stored once however often it is
 * set, and executing it plays the animation and takes it out. A counting animation object stands
 * in the bubble, so a test reads the outcome from the count and from the buffer's contents.
 */
#include <gtest/gtest.h>

#include <memory>

#include "BubbleFixture.h"

namespace {

struct CountingAnimation : BubbleAnimationComponent {
    int played = 0;
    void PlayBuffer(BubbleBufferState, const std::vector<std::any>&) override { ++played; }
};

class BubbleBufferTest : public ::testing::Test, public BubbleFixture {};

TEST_F(BubbleBufferTest, AStateIsHeldOnceAndExecutesOnce) {
    Bubble* bubble = Make(2);
    auto animation = std::make_unique<CountingAnimation>();
    // Taken before the move, since the bubble owns the object afterwards and the test still reads
    // its count.
    CountingAnimation& counting = *animation;
    bubble->animationCom = std::move(animation);
    BubbleBuffer& buffer = *bubble->buffer;

    buffer.SetBuffer(BubbleBufferState::Electric);
    buffer.SetBuffer(BubbleBufferState::Electric);
    EXPECT_EQ(buffer.buffers.size(), 1u);
    EXPECT_TRUE(buffer.IsContainBuffer(BubbleBufferState::Electric));

    buffer.Excute(BubbleBufferState::None, {});
    EXPECT_EQ(counting.played, 0) << "not pending";
    buffer.Excute(BubbleBufferState::Electric, {});
    // Finds Electric already gone, so the count stays at 1.
    buffer.Excute(BubbleBufferState::Electric, {});
    EXPECT_EQ(counting.played, 1);
    EXPECT_FALSE(buffer.IsContainBuffer(BubbleBufferState::Electric));
}

TEST_F(BubbleBufferTest, ABubbleWithoutAnAnimationObjectTakesNoState) {
    Bubble* bubble = Make(2);
    bubble->animationCom.reset();
    bubble->buffer->SetBuffer(BubbleBufferState::Electric);
    EXPECT_TRUE(bubble->buffer->buffers.empty());
}

}  // namespace
