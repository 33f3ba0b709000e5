/*
 * Checks what the prop bubbles show and what the frozen and clock props do to the board. The board
 * and the animations are recorders: they count calls and keep the callback that ends the ice, so a
 * test decides when the ice time is over.
 */
#include <gtest/gtest.h>

#include "KindFixture.h"
#include "board/BubbleSetting.h"

namespace {

class PropKindsTest : public ::testing::Test, public KindFixture {};

TEST_F(PropKindsTest, PropsShowTheirSpriteWithoutCompanionsButTheFrozenOne) {
    for (int id : {1001, 1002, 1003, 1004, 1008, 1009}) {
        SCOPED_TRACE(id);
        Bubble* prop = Make(id);
        EXPECT_EQ(prop->ID, id);
        // The last digits count from one and the sprite list from zero, so 1001 reads entry 0 and
        // 1008 entry 7.
        EXPECT_EQ(prop->component->_sprite, BubbleSetting::Ins().BubbleProps.at(id % 1000 - 1));
        EXPECT_EQ(prop->buffer, nullptr);
        EXPECT_EQ(prop->animationCom != nullptr, id == 1008);
    }
    EXPECT_EQ(Make(1003)->special, 0);
}

TEST_F(PropKindsTest, AFrozenPropDuringTheIceTimeDoesNothing) {
    Bubble* frozen = Make(1008);
    board->bubbles = {Make(3)};
    RecordingAnimation& animation = Record(board->bubbles[0]);
    // True, an empty list and the integer 1 must all leave the board alone; the next test starts
    // the ice with a bool false.
    for (const auto& param :
         {std::vector<std::any>{true}, std::vector<std::any>{}, std::vector<std::any>{1}}) {
        frozen->component->OnAbility(param);
    }
    EXPECT_EQ(board->iceSkills, 0);
    EXPECT_EQ(animation.ice, 0);
}

TEST_F(PropKindsTest, AFrozenPropIcesTheScreenAndBreaksTheIceOfWhatIsStillThere) {
    Bubble* frozen = Make(1008);
    Bubble* stays = Make(3);
    Bubble* marked = Make(4);
    Bubble* popping = Make(5);
    Bubble* falls = Make(6);
    popping->isKilling = true;
    board->bubbles = {stays, marked, popping, falls};
    RecordingAnimation& staysAnimation = Record(stays);
    RecordingAnimation& markedAnimation = Record(marked);
    RecordingAnimation& poppingAnimation = Record(popping);

    frozen->component->OnAbility({false});
    EXPECT_EQ(board->iceSkills, 1);
    EXPECT_EQ(staysAnimation.ice, 1);
    EXPECT_EQ(markedAnimation.ice, 1);
    EXPECT_EQ(poppingAnimation.ice, 0) << "already being killed";

    // The state changes between freezing and thawing, so the end callback must judge the bubbles
    // afresh: one is now marked and another has gone back to its pool.
    marked->markedToKill = true;
    board->bubbles = {stays, marked, popping};  // `falls` left the board
    falls->Destroy();
    ASSERT_TRUE(board->iceEnd);
    board->iceEnd();
    EXPECT_EQ(staysAnimation.iceBreaks, 1);
    EXPECT_EQ(markedAnimation.iceBreaks, 0);
    EXPECT_EQ(poppingAnimation.iceBreaks, 0);
}

TEST_F(PropKindsTest, TheClockPropRunsTheClockSkillOnce) {
    Bubble* clock = Make(1009);
    clock->component->OnAbility({std::any{}});
    EXPECT_EQ(board->clockSkills, 1);
}

}  // namespace
