#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "../bubble/BubbleFixture.h"
#include "board/kinds/BubbleComponent.h"

// The answers of every kind built so far to the kind tests and hooks, one row per kind.
namespace {

using Colours = std::array<int, 6>;
constexpr Colours kNoColours{-1, -1, -1, -1, -1, -1};

struct KindRow {
    int id;
    BubbleKindClass kind;
    Colours colours;
    bool rainbowIdRule;  // removed by a rainbow next to a bubble of its id, not by one next to others
    bool prop;
    bool colourRule;  // joins exactly the groups started by one of its colours
    bool blocksVictory;
    bool keepsSpreading;
    bool collision;
    bool fishDestroys;
    int destroyColour;
};

const KindRow kRows[] = {
    {-1, BubbleKindClass::NullBubble, kNoColours, true, true, true, true, true, false, true, -1},
    {3, BubbleKindClass::SimpleBubble, {3, -1, -1, -1, -1, -1}, true, true, true, true, true, false, true, 3},
    {9, BubbleKindClass::SimpleBubble, {9, -1, -1, -1, -1, -1}, true, true, true, true, true, false, true, 9},
    {7, BubbleKindClass::UniversalBubble, {1, 2, 3, 4, 5, 6}, true, true, true, true, true, true, true, 7},
};

class OverrideMatrixTest : public ::testing::Test, public BubbleFixture {};

bool Contains(const Colours& colours, int colour) {
    for (int c : colours) {
        if (c == colour) return true;
    }
    return false;
}

TEST_F(OverrideMatrixTest, EveryKindAnswersAsItsRowSays) {
    for (const KindRow& row : kRows) {
        SCOPED_TRACE(testing::Message() << "id " << row.id);
        Bubble* bubble = Make(row.id);
        ASSERT_NE(bubble, nullptr);
        BubbleComponent* kind = bubble->component.get();
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(kind->Class(), row.kind);
        EXPECT_EQ(kind->colors, row.colours);

        Bubble* same = Make(bubble->ID);
        Bubble* other = Make(bubble->ID == 5 ? 4 : 5);
        EXPECT_EQ(kind->CheckCanEliminatedRainbow({other, same}), row.rainbowIdRule);
        EXPECT_FALSE(kind->CheckCanEliminatedRainbow({other}));
        EXPECT_FALSE(kind->CheckCanEliminatedRainbow({}));
        EXPECT_EQ(kind->CheckCanEliminatedProp(), row.prop);

        // The colour rule asks the colour of the group's root, also for the forecast and per colour.
        Bubble* member = Make(1);
        for (int shot = 0; shot <= 8; ++shot) {
            Bubble* root = Make(1);
            root->ID = shot;
            member->rootDelay = root;
            member->rootStrategy = root;
            const bool joins = row.colourRule && shot >= 1 && shot <= 6 && Contains(row.colours, shot);
            EXPECT_EQ(kind->CheckCanEliminated(*member), joins) << "shot colour " << shot;
            EXPECT_EQ(kind->CheckCanEliminatedSimulation(*member), joins) << "shot colour " << shot;
            EXPECT_EQ(kind->CheckCanEliminatedColor(shot), joins) << "shot colour " << shot;
        }
        member->rootDelay.Reset();
        EXPECT_FALSE(kind->CheckCanEliminated(*member)) << "no root, no group";

        bubble->killNum = 2;
        kind->KillCovers(0.5f);
        EXPECT_EQ(bubble->killNum, 1) << "one layer at once";
        bubble->killNum = 0;
        kind->KillCovers(0);
        EXPECT_EQ(bubble->killNum, 0);

        EXPECT_EQ(kind->InfluenceVictory(), row.blocksVictory);
        EXPECT_EQ(kind->IsKeepSpreading(), row.keepsSpreading);
        EXPECT_EQ(kind->IsCollisionElimination(), row.collision);
        EXPECT_EQ(kind->IsAirDrumFishDestroyed(), row.fishDestroys);
        EXPECT_EQ(kind->GetEliminateDelayTime(*other), 0);
        EXPECT_EQ(kind->GetDestroyColor(), row.destroyColour);
    }
}

TEST_F(OverrideMatrixTest, ThePlainKindsSetTheBubbleAndItsCompanions) {
    Bubble* plain = Make(3);
    EXPECT_EQ(plain->ID, 3);
    EXPECT_EQ(plain->special, 0);
    EXPECT_EQ(plain->blind, 3);
    ASSERT_NE(plain->buffer, nullptr);
    EXPECT_EQ(plain->buffer->bubble, plain);
    ASSERT_NE(plain->animationCom, nullptr);
    EXPECT_EQ(plain->animationCom->bubble, plain);
    ASSERT_NE(plain->component->_sprite, nullptr);
    EXPECT_EQ(plain->component->_sprite->name(), "bubble_3");

    Bubble* universal = Make(7);
    EXPECT_EQ(universal->buffer, nullptr) << "a universal bubble takes no buffer states";
    ASSERT_NE(universal->animationCom, nullptr);
    EXPECT_EQ(universal->component->_sprite->name(), "bubble_universal");
    EXPECT_EQ(universal->blind, -1);

    Bubble* ghost = Make(-1);
    EXPECT_EQ(ghost->ID, -1);
    EXPECT_EQ(ghost->buffer, nullptr);
    EXPECT_EQ(ghost->animationCom, nullptr);
    EXPECT_EQ(ghost->component->_sprite, nullptr);
}

TEST_F(OverrideMatrixTest, APlainIdWithoutASpriteShowsColourOneButKeepsItsId) {
    Bubble* bubble = Make(8);  // the asset has seven colour sprites
    EXPECT_EQ(bubble->ID, 1);
    EXPECT_EQ(bubble->component->colors[0], 8);
    EXPECT_EQ(bubble->component->_sprite->name(), "bubble_1");
    EXPECT_FALSE(bubble->component->CheckCanEliminatedColor(1));
    EXPECT_FALSE(bubble->component->CheckCanEliminatedColor(8)) << "8 is no colour";

    bubble->killNum = 2;
    bubble->component->SetBubbleColor(2, false, 0, false);
    EXPECT_EQ(bubble->ID, 2);
    EXPECT_EQ(bubble->killNum, 2) << "a recolouring keeps the layers";
}

TEST_F(OverrideMatrixTest, IsContainColorStoresTheFirstColourOfTheSet) {
    Bubble* bubble = Make(-1);
    BubbleComponent& kind = *bubble->component;
    int colour = -1;
    EXPECT_FALSE(kind.IsContainColor(colour));
    EXPECT_EQ(colour, -1) << "left as the caller set it";
    kind.colors = {-1, 9, 2, 4, -1, -1};
    EXPECT_TRUE(kind.IsContainColor(colour));
    EXPECT_EQ(colour, 2);
    EXPECT_FALSE(kind.IsContainDesColor(9));
    EXPECT_FALSE(kind.IsContainDesColor(-1));
    EXPECT_TRUE(kind.IsContainDesColor(4));
}

}  // namespace
