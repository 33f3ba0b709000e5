/*
 * Holds one table with the answers that each bubble kind gives to the matching rules and hooks,
 * and checks every row against a freshly made bubble. A row names its colour set and rules by
 * short codes, which the main test turns into expected values. Rules marked as a kind's own are
 * skipped there. The remaining tests cover what a table cannot show: a member without a root, the
 * parts a plain bubble gets, an id without a sprite, and the lookup in the colour set.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "../bubble/BubbleFixture.h"
#include "board/kinds/BubbleComponent.h"

// The answers of every kind to the kind tests and hooks, one row per kind; the plane and mystery
// covers answer as their own tests say.
namespace {

using K = BubbleKindClass;
using Colours = std::array<int, 6>;

// Colour: the id's colour alone; Coded: the colour, then the cover code, which is no colour
enum class Set { Empty, Colour, Coded, All, Own };
enum class Rule { IdRule, ColourRule, Yes, No, Own };  // Own: the kind's own rule, tested with it
constexpr int kColour = -100;                          // the destroy colour is the id's colour
constexpr int kOwn = -200;                             // told and tested with the kind
constexpr bool T = true;
constexpr bool F = false;

// The fields are filled by position in kRows, so a change in their order has to be made in every
// row too. Neighbouring bools would swap without a compile error.
struct KindRow {
    int id;
    K kind;
    Set colours;
    Rule rainbow;
    bool prop;
    Rule eliminated;
    bool oneLayer;  // KillCovers removes one layer at once
    bool blocksVictory;
    bool keepsSpreading;
    bool collision;
    bool fishDestroys;
    int delay;  // 0 or kOwn
    int destroyColour;
};

// Short names keep each table row on one line; Mine is the colour set's own marker and Own the
// rule's.
constexpr Set None = Set::Empty, Col = Set::Colour, Code = Set::Coded, All = Set::All, Mine = Set::Own;
constexpr Rule Id = Rule::IdRule, Cr = Rule::ColourRule, Yes = Rule::Yes, No = Rule::No, Own = Rule::Own;

// clang-format off
const KindRow kRows[] = {
    // id, kind, colour set, rainbow, prop, eliminated, one layer, blocks victory, keeps spreading,
    // collision, fish destroys, delay, destroy colour
    {-1,   K::NullBubble,                None, Id,  T, Cr,  T, T, T, F, T, 0,    -1},
    {3,    K::SimpleBubble,              Col,  Id,  T, Cr,  T, T, T, F, T, 0,    kColour},
    {9,    K::SimpleBubble,              Col,  Id,  T, Cr,  T, T, T, F, T, 0,    kColour},
    {7,    K::UniversalBubble,           All,  Id,  T, Cr,  T, T, T, T, T, 0,    7},
    {305,  K::CoverTwoColorBubble,       Mine, Own, T, Own, F, T, T, F, T, 0,    kColour},
    {107,  K::CoverChainBubble,          Col,  Id,  T, Cr,  F, T, T, F, T, 0,    kColour},
    {108,  K::CoverChainBubble,          Col,  Id,  T, Cr,  F, T, T, F, T, 0,    kColour},
    {209,  K::CoverSlimeBubble,          Code, Id,  T, Own, F, T, T, F, T, 0,    kColour},
    {310,  K::CoverWaterBubble,          Code, Id,  T, Cr,  F, T, T, F, T, 0,    kColour},
    {411,  K::CoverIceBubble,            Code, No,  F, Yes, T, T, T, F, F, 0,    kColour},
    {414,  K::CoverSpiderBubble,         Col,  Id,  T, Cr,  T, T, T, F, T, 0,    kColour},
    {11,   K::BlockerSniperBubble,       None, No,  T, No,  T, F, T, F, F, 0,    -1},
    {17,   K::BlockerMetalBubble,        None, No,  T, No,  T, F, T, F, T, 0,    -1},
    {18,   K::BlockerDiamondBubble,      None, No,  F, No,  T, F, T, F, F, 0,    -1},
    {19,   K::BlockerBlackHoleBubble,    None, No,  T, No,  T, F, T, F, F, 0,    -1},
    {20,   K::BlockerGoldBubble,         None, No,  T, Yes, T, T, F, T, F, 0,    -1},
    {21,   K::BlockerGoldBubble,         None, No,  T, Yes, T, T, F, T, F, 0,    -1},
    {22,   K::BlockerBombBubble,         None, Yes, T, Own, T, T, F, T, F, 0,    -1},
    {37,   K::BenifcAirDrumFishBubble,   None, No,  T, No,  T, T, F, T, T, kOwn, -1},
    {38,   K::BenificChangeColorBubble,  Mine, Own, T, Own, T, T, T, F, T, 0,    kOwn},
    {31,   K::BenificDeyBubble,          None, No,  T, Cr,  T, T, F, F, T, 0,    -1},
    {39,   K::BenificFlashBubble,        None, Id,  T, Cr,  T, T, T, F, T, 0,    -1},
    {40,   K::BenificMirrorBubble,       None, No,  T, No,  T, F, T, T, T, 0,    -1},
    {41,   K::BenificMachineBubble,      None, No,  T, No,  T, F, T, F, T, 0,    -1},
    {1001, K::PropBombBubble,            None, Id,  T, Cr,  T, T, T, F, T, 0,    -1},
    {1002, K::PropLightBubble,           None, Id,  T, Cr,  T, T, T, F, T, 0,    -1},
    {1003, K::PropRainbowBubble,         None, Id,  T, Cr,  T, T, T, F, T, 0,    -1},
    {1004, K::PropFireBubble,            None, Id,  T, Cr,  T, T, T, F, T, 0,    -1},
    {1008, K::PropFrozenBubble,          None, Id,  T, Cr,  T, T, T, F, T, 0,    -1},
    {1009, K::PropClockBubble,           None, Id,  T, Cr,  T, T, T, F, T, 0,    -1},
};
// clang-format on

Colours ColoursOf(Set set, int id) {
    // Id 209 as Coded gives 2, 9 and four times -1, while 414 as Colour gives 4 and five times -1.
    // A set marked Own has no expected value here and is not passed in.
    switch (set) {
        case Set::Colour:
            return {BubbleColourOf(id), -1, -1, -1, -1, -1};
        case Set::Coded:
            return {BubbleColourOf(id), id % 100, -1, -1, -1, -1};
        case Set::All:
            return {1, 2, 3, 4, 5, 6};
        default:
            return {-1, -1, -1, -1, -1, -1};
    }
}

// Unused slots hold -1, so a search for -1 also succeeds on any set that is not full; the caller
// checks the colour range first.
bool Contains(const Colours& colours, int colour) {
    return std::ranges::find(colours, colour) != colours.end();
}

class OverrideMatrixTest : public ::testing::Test, public BubbleFixture {};

TEST_F(OverrideMatrixTest, EveryKindAnswersAsItsRowSays) {
    for (const KindRow& row : kRows) {
        SCOPED_TRACE(testing::Message() << "id " << row.id);
        Bubble* bubble = Make(row.id);
        ASSERT_NE(bubble, nullptr);
        BubbleComponent* kind = bubble->component.get();
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(kind->Class(), row.kind);
        // For an Own set the kind's present colours are taken as given, so the comparison below
        // cannot fail. They still matter, because the shot loop derives its expected answers from
        // them.
        const Colours colours = row.colours == Set::Own ? kind->colors : ColoursOf(row.colours, row.id);
        EXPECT_EQ(kind->colors, colours);

        Bubble* same = Make(bubble->ID);
        // This bubble must differ in ID from the one under test, or the rainbow check without a
        // match would find one. Hence 4 when the ID is 5, and 5 otherwise.
        Bubble* other = Make(bubble->ID == 5 ? 4 : 5);
        if (row.rainbow != Own) {
            // With a match in the list, the id rule and Yes both accept. Without one only Yes
            // does, which is what separates the two.
            EXPECT_EQ(kind->CheckCanEliminatedRainbow({other, same}), row.rainbow != No);
            EXPECT_EQ(kind->CheckCanEliminatedRainbow({other}), row.rainbow == Yes);
        }
        EXPECT_EQ(kind->CheckCanEliminatedProp(), row.prop);

        // The colour rule asks the colour of the group's root; the forecast and the per-colour search
        // use the colour set alone, for every kind.
        Bubble* member = Make(1);
        // The range runs past both ends of the colours 1 to 6, so 0, 7 and 8 must be refused even
        // by the universal bubble, whose set holds all six.
        for (int shot = 0; shot <= 8; ++shot) {
            Bubble* root = Make(1);
            // The ID is written directly because Make would not keep each number: Make(8) yields a
            // bubble with ID 1.
            root->ID = shot;
            // Both root links lead to the same bubble, so the checks that take the member judge
            // the same shot whichever link they follow.
            member->rootDelay = root;
            member->rootStrategy = root;
            const bool inSet = shot >= 1 && shot <= 6 && Contains(colours, shot);
            // Rows whose rule is Own match neither this condition nor the next, but the forecast
            // and colour checks after them still run.
            if (row.eliminated == Cr) {
                EXPECT_EQ(kind->CheckCanEliminated(*member), inSet) << "shot " << shot;
            }
            if (row.eliminated == Yes || row.eliminated == No) {
                EXPECT_EQ(kind->CheckCanEliminated(*member), row.eliminated == Yes) << "shot " << shot;
            }
            // These two ignore the kind's own rule. Ice accepts every shot in CheckCanEliminated,
            // yet here 411 answers true for colour 4 alone.
            EXPECT_EQ(kind->CheckCanEliminatedSimulation(*member), inSet) << "shot " << shot;
            EXPECT_EQ(kind->CheckCanEliminatedColor(shot), inSet) << "shot " << shot;
        }

        if (row.oneLayer) {
            // The count is set by hand, since most of these kinds start without layers. It must
            // fall to 1 although the delay is 0.5 and the engine is not stepped, and a count of 0
            // must not turn negative.
            bubble->killNum = 2;
            kind->KillCovers(0.5f);
            EXPECT_EQ(bubble->killNum, 1) << "one layer at once";
            bubble->killNum = 0;
            kind->KillCovers(0);
            EXPECT_EQ(bubble->killNum, 0);
        }

        EXPECT_EQ(kind->InfluenceVictory(), row.blocksVictory);
        EXPECT_EQ(kind->IsKeepSpreading(), row.keepsSpreading);
        EXPECT_EQ(kind->IsCollisionElimination(), row.collision);
        EXPECT_EQ(kind->IsAirDrumFishDestroyed(), row.fishDestroys);
        // The air drum fish is the one row left out here, as its delay is its own rule.
        if (row.delay != kOwn) {
            EXPECT_EQ(kind->GetEliminateDelayTime(*other), row.delay);
        }
        if (row.destroyColour != kOwn) {
            // The marker kColour is resolved from the row's id, so 411 expects 4. Other values are
            // compared as they stand, such as 7 for the universal bubble and -1 for the blockers.
            const int destroy = row.destroyColour == kColour ? BubbleColourOf(row.id) : row.destroyColour;
            EXPECT_EQ(kind->GetDestroyColor(), destroy);
        }
    }
}

TEST_F(OverrideMatrixTest, AGroupRootlessMemberJoinsNoColourGroup) {
    // Both bubbles are colour 3, so a rule that compared them directly would accept. The colour is
    // asked of the member's root, and a missing root has to give a refusal.
    Bubble* bubble = Make(3);
    Bubble* member = Make(3);
    EXPECT_FALSE(bubble->component->CheckCanEliminated(*member));
    EXPECT_FALSE(bubble->component->CheckCanEliminatedSimulation(*member));
}

TEST_F(OverrideMatrixTest, ThePlainKindsSetTheBubbleAndItsCompanions) {
    Bubble* plain = Make(3);
    EXPECT_EQ(plain->ID, 3);
    EXPECT_EQ(plain->special, 0);
    // A plain bubble has blind equal to its colour, while the universal one keeps -1.
    EXPECT_EQ(plain->blind, 3);
    ASSERT_NE(plain->buffer, nullptr);
    // The buffer and the animation object each point back at their bubble, and a kind that sets
    // them up has to fill in that link.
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

    // The null bubble gets neither companion nor sprite, so code that walks over bubbles must
    // expect null in all three.
    Bubble* ghost = Make(-1);
    EXPECT_EQ(ghost->ID, -1);
    EXPECT_EQ(ghost->buffer, nullptr);
    EXPECT_EQ(ghost->animationCom, nullptr);
    EXPECT_EQ(ghost->component->_sprite, nullptr);
}

TEST_F(OverrideMatrixTest, APlainIdWithoutASpriteShowsColourOneButKeepsItsId) {
    Bubble* bubble = Make(8);  // the asset has seven colour sprites
    EXPECT_EQ(bubble->ID, 1);
    // The ID falls back to 1 but the colour set keeps 8. The bubble therefore looks like colour 1
    // and yet joins no group: 1 is not in its set, and 8 lies outside the range of colours.
    EXPECT_EQ(bubble->component->colors[0], 8);
    EXPECT_EQ(bubble->component->_sprite->name(), "bubble_1");
    EXPECT_FALSE(bubble->component->CheckCanEliminatedColor(1));
    EXPECT_FALSE(bubble->component->CheckCanEliminatedColor(8)) << "8 is no colour";

    // Layers are set by hand to show that SetBubbleColor with these arguments changes the ID to 2
    // without resetting killNum.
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
    // The search passes over -1 and 9, which are no colours, and stores 2, the first valid entry,
    // rather than 4. The same range rule makes IsContainDesColor refuse 9 although the set holds
    // it.
    kind.colors = {-1, 9, 2, 4, -1, -1};
    EXPECT_TRUE(kind.IsContainColor(colour));
    EXPECT_EQ(colour, 2);
    EXPECT_FALSE(kind.IsContainDesColor(9));
    EXPECT_FALSE(kind.IsContainDesColor(-1));
    EXPECT_TRUE(kind.IsContainDesColor(4));
}

}  // namespace
