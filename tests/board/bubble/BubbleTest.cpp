/*
 * Checks the bubble object itself: the sprites and cover layers it shows, its life in the pool,
 * how it compares and unlinks, and the effects attached to it. Display tests look up the child
 * objects by path and read their renderers, with a replaceable skin source supplying or refusing
 * sprites. Pool tests dirty a bubble, destroy it and make another, which reuses the same object;
 * delayed steps must therefore be tied to one use. Equality goes by cell, while links go by
 * object, and several tests rest on that difference.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BubbleFixture.h"
#include "board/BoardSource.h"
#include "framework/core/DebugUtils.h"
#include "framework/core/ProfileMgr.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

namespace {

class BubbleTest : public ::testing::Test, public BubbleFixture {
  protected:
    // The name of the sprite a child shows, "" for none.
    static std::string SpriteOf(Bubble& bubble, std::string_view child) {
        const platform::SceneObject* object = bubble.gameObject().Find(child);
        const auto* renderer = object ? object->GetComponent<platform::SpriteRenderer>() : nullptr;
        // An absent child, an absent renderer and an empty sprite all give the same empty name.
        return renderer && renderer->sprite() ? renderer->sprite()->name() : "";
    }
    static bool Shown(Bubble& bubble, std::string_view child) {
        const platform::SceneObject* object = bubble.gameObject().Find(child);
        return object && object->activeSelf();
    }
    // A skin manager that has the sprites named tag + "_" + name listed here.
    static void SkinHas(std::vector<std::string> sprites) {
        BoardSource source;
        // The list is captured by value because the source keeps the callback after this function
        // has returned.
        source.GetBubbleSprite = [sprites](std::string_view name,
                                           std::string_view tag) -> platform::SpritePtr {
            // Tag sm and name 2 ask for sm_2. A name that is not listed gives null, which makes
            // the bubble fall back to its asset's sprite.
            const std::string wanted = std::string(tag) + "_" + std::string(name);
            for (const std::string& own : sprites) {
                if (own == wanted) return platform::MakeSprite(own, {});
            }
            return nullptr;
        };
        BoardSource::Set(source);
    }
};

TEST_F(BubbleTest, ColourBlindBubblesShowTheSmSetElseTheAssetsSprite) {
    SkinHas({"sm_2"});
    // This setting is the one that switches the colour-blind set on, whatever its name suggests.
    ProfileMgr::SetVibrateState(true);
    Bubble* red = Make(3);
    // The set counts from 0, one below the id: red 3 takes sm_2 and yellow 2 would take sm_1.
    EXPECT_EQ(SpriteOf(*red, "Bubble"), "sm_2");
    Bubble* yellow = Make(2);
    EXPECT_EQ(SpriteOf(*yellow, "Bubble"), "bubble_2") << "the set lacks sprite 1";

    ProfileMgr::SetVibrateState(false);
    // A bubble that is already coloured takes up the changed setting through this call.
    red->SetBlind();
    EXPECT_EQ(SpriteOf(*red, "Bubble"), "bubble_3");
}

TEST_F(BubbleTest, TheColourBlindSetTellsEveryColourApartByItsLetter) {
    std::vector<std::string> labels;
    // Index i belongs to colour id i + 1, so the letters below stand in the order of ids 1 to 6.
    for (int i = 0; i < 6; ++i) {
        const auto body = platform::SpriteLibrary::Find("Atlas/Bubble#sm_" + std::to_string(i));
        const auto half = platform::SpriteLibrary::Find("Atlas/Bubble#sm_" + std::to_string(i) + "-half");
        ASSERT_NE(body, nullptr) << i;
        ASSERT_NE(half, nullptr) << i;
        // The half sprite has to carry the same letter as the whole one, or a colour would change
        // its mark between the two.
        EXPECT_EQ(half->description().label, body->description().label);
        labels.push_back(body->description().label);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"G", "Y", "R", "P", "B", "L"}));
    EXPECT_NE(platform::SpriteLibrary::Find("Atlas/Bubble#sm_6"), nullptr) << "the universal bubble";
}

TEST_F(BubbleTest, ABubbleWithoutABlindColourKeepsItsSpritesWhenTheSettingChanges) {
    // sm_6 is what id 7 would select by the rule of one below the id. It is on offer here, so
    // keeping bubble_universal shows that a blind value of -1 bars the set.
    SkinHas({"sm_6"});
    Bubble* universal = Make(7);
    ASSERT_EQ(universal->blind, -1);
    EXPECT_EQ(SpriteOf(*universal, "Bubble"), "bubble_universal");
    ProfileMgr::SetVibrateState(true);
    universal->SetBlind();
    EXPECT_EQ(SpriteOf(*universal, "Bubble"), "bubble_universal");
}

TEST_F(BubbleTest, ColouringShowsTheBodyAndOnlyTheCoversTheBubbleHas) {
    Bubble* plain = Make(4);
    EXPECT_TRUE(Shown(*plain, "Bubble"));
    EXPECT_TRUE(Shown(*plain, "Broken"));
    EXPECT_FALSE(Shown(*plain, "Bubble/CoversBubble"));
    EXPECT_FALSE(Shown(*plain, "Bubble/CoversBubble2"));

    Bubble* covered = Make(4, 2);  // a double chain over it
    EXPECT_TRUE(Shown(*covered, "Bubble/CoversBubble2"));
    EXPECT_EQ(SpriteOf(*covered, "Bubble/CoversBubble2"), "cover_chain_double");

    // One number orders the whole stack: the body takes it, and the two cover layers take the next
    // two, so covers are drawn over the body.
    covered->SetOrder(5);
    const auto order = [&](std::string_view child) {
        return covered->gameObject().Find(child)->GetComponent<platform::SpriteRenderer>()->sortingOrder();
    };
    EXPECT_EQ(order("Bubble"), 5);
    EXPECT_EQ(order("Bubble/CoversBubble"), 6);
    EXPECT_EQ(order("Bubble/CoversBubble2"), 7);

    // Id -1 has a kind but nothing to show, so even the body is hidden.
    Bubble* ghost = Make(-1);
    EXPECT_FALSE(Shown(*ghost, "Bubble"));
    EXPECT_FALSE(Shown(*ghost, "Broken"));
}

TEST_F(BubbleTest, AHolderWithoutAPartStopsTheLookThereAndReportsTheId) {
    Bubble* bubble = Make(4);
    bubble->SetOrder(3);
    // cover2 is set to 2 right after, so that colouring has a reason to look for the child removed
    // here.
    platform::Destroy(bubble->gameObject().Find("Bubble/CoversBubble2"));
    bubble->cover2 = 2;
    // The report goes through a switchable debug log, so it is turned on for this call and reset
    // afterwards to keep other tests unaffected.
    DebugUtils::SetLogSwitch([] { return true; });
    platform::LogCapture log;
    bubble->SetBubbleColor(nullptr, false, 7, true);
    DebugUtils::SetLogSwitch({});
    EXPECT_TRUE(log.Contains("\"Bubble/CoversBubble2\" Bubble ID:4"))
        << ::testing::PrintToString(log.Lines());
    // The order of 3 was set before the child was removed; had the colouring run to its end, it
    // would have changed.
    EXPECT_EQ(bubble->gameObject().Find("Bubble")->GetComponent<platform::SpriteRenderer>()->sortingOrder(),
              3)
        << "the steps after the missing part do not run";
}

TEST_F(BubbleTest, TheHighlightShowsTheSpriteThatFitsTheBody) {
    Bubble* bubble = Make(1);
    EXPECT_EQ(SpriteOf(*bubble, "HighLight"), "bubble_high_shown");  // the template's own
    bubble->ShowingPart()->SetActive(false);
    // HighLight() chooses the sprite by whether the body is shown, so the body is hidden before it
    // is called.
    ASSERT_NE(bubble->HighLight(), nullptr);
    EXPECT_EQ(SpriteOf(*bubble, "HighLight"), "bubble_high_hidden");
    bubble->SetHightLightActive(true);
    EXPECT_TRUE(Shown(*bubble, "HighLight"));
}

TEST_F(BubbleTest, ARecycledBubbleIsCleanAndKeepsOnlyWhatItsNextUseSets) {
    Bubble* bubble = Make(3, 4);
    Bubble* neighbour = Make(5);
    int finished = 0;
    // The fields from here to the comment below get values that differ from their reset state, so
    // one that Destroy leaves out shows up as a failed check.
    bubble->_positionX = 2;
    bubble->_positionY = -3;
    bubble->markedToKill = true;
    bubble->isKilling = true;
    bubble->isMoving = bubble->isMoveOver = bubble->isDrop = bubble->isDropIng = true;
    bubble->SpreadSuccess = bubble->isFireDestroy = true;
    bubble->IsParticipateWait = false;
    bubble->isSafe = false;
    bubble->tempAddSpeed = 2;
    bubble->durationMove = 0.3f;
    bubble->currentWayPoint = 3;
    bubble->bubbleOrder = 6;
    bubble->beInfectedWave = 2;
    bubble->linkedBubbles = {neighbour};
    bubble->killLinkedBubbles = {neighbour};
    bubble->hitBubble = neighbour;
    bubble->killFinishAction = [&finished] { ++finished; };
    // Kept until the next use sets them.
    bubble->dieDelayCount = 4;
    bubble->killNum = 2;
    bubble->rootDelay = neighbour;
    bubble->isSafetyBubble = true;
    bubble->isFirstBubble = true;

    bubble->Destroy();

    // Destroy calls the finish action once and then clears it, so nothing can run it for the next
    // use.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(bubble->ID, -1);
    EXPECT_EQ(bubble->special, -1);
    EXPECT_EQ(bubble->Cell(), (GridCell{-1, -1}));
    EXPECT_FALSE(bubble->markedToKill || bubble->isKilling || bubble->isMoving || bubble->isMoveOver);
    EXPECT_FALSE(bubble->isDrop || bubble->isDropIng || bubble->SpreadSuccess || bubble->isFireDestroy);
    EXPECT_TRUE(bubble->IsParticipateWait);
    EXPECT_TRUE(bubble->isSafe);
    EXPECT_EQ(bubble->tempAddSpeed, 0);
    EXPECT_EQ(bubble->durationMove, 0);
    EXPECT_EQ(bubble->currentWayPoint, 0);
    EXPECT_EQ(bubble->bubbleOrder, 0);
    EXPECT_EQ(bubble->beInfectedWave, 0);
    EXPECT_TRUE(bubble->linkedBubbles.empty());
    EXPECT_TRUE(bubble->killLinkedBubbles.empty());
    EXPECT_FALSE(bubble->hitBubble);
    EXPECT_FALSE(bubble->killFinishAction);
    EXPECT_EQ(bubble->component, nullptr);
    EXPECT_EQ(bubble->animationCom, nullptr);
    EXPECT_FALSE(Shown(*bubble, "Bubble"));
    EXPECT_FALSE(Shown(*bubble, "Broken"));
    EXPECT_FALSE(Shown(*bubble, "Bubble/CoversBubble2"));
    EXPECT_FALSE(bubble->gameObject().activeSelf()) << "parked in the pool";

    // These fields survive Destroy, so code that reads them from a parked bubble sees the last
    // use. Making the next bubble sets cover2 and killNum anew.
    EXPECT_EQ(bubble->cover2, 4);
    EXPECT_EQ(bubble->dieDelayCount, 4);
    EXPECT_EQ(bubble->killNum, 2);
    EXPECT_TRUE(bubble->rootDelay.Is(neighbour));
    EXPECT_TRUE(bubble->isSafetyBubble);
    EXPECT_TRUE(bubble->isFirstBubble);
    // The buffer stays with the object for all its uses, unlike the kind and the animation object.
    EXPECT_NE(bubble->buffer, nullptr);

    Bubble* again = Make(6);
    // The neighbour is still in use, so the bubble just destroyed is the one the pool hands out.
    EXPECT_EQ(again, bubble) << "the pooled holder is used again";
    EXPECT_EQ(again->ID, 6);
    EXPECT_EQ(again->cover2, 0);
    EXPECT_EQ(again->killNum, 0);
    EXPECT_TRUE(Shown(*again, "Bubble"));
}

TEST_F(BubbleTest, ADelayedStepOfAnEarlierUseDoesNothing) {
    Bubble* bubble = Make(2);
    int ran = 0;
    // The wrapped step remembers the use during which it was made and runs only while that use
    // lasts.
    auto step = bubble->ForThisUse([&ran] { ++ran; });
    // Adds 10 instead of 1, so a timer that fires wrongly can be told from a wrongly run step.
    engine.timers().After(0.5, *bubble, bubble->ForThisUse([&ran] { ran += 10; }));
    step();
    EXPECT_EQ(ran, 1);

    bubble->Destroy();
    // The same object must come back, otherwise the old steps would not meet a new use at all.
    ASSERT_EQ(Make(4), bubble);
    step();
    // Runs past the 0.5 s timer set during the earlier use.
    engine.StepSeconds(1);
    EXPECT_EQ(ran, 1) << "the bubble is another one now";

    auto current = bubble->ForThisUse([&ran] { ++ran; });
    current();
    EXPECT_EQ(ran, 2);
}

TEST_F(BubbleTest, BubblesAreEqualByCellAndListsRemoveTheFirstOfThatCell) {
    Bubble* a = Make(1);
    Bubble* b = Make(2);
    Bubble* c = Make(3);
    a->_positionX = b->_positionX = 3;
    a->_positionY = b->_positionY = -1;
    c->_positionX = 4;
    c->_positionY = -1;
    // Ids 1 and 2 differ, but the shared cell (3, -1) is what counts.
    EXPECT_TRUE(*a == *b);
    EXPECT_FALSE(*a == *c);

    Bubble::BubbleList list{c, b, a};
    // The request names a, yet b stands earlier in the list with the same cell and is the one
    // removed. The second call then takes a, and the third finds nothing and returns false.
    EXPECT_TRUE(RemoveSameCell(list, *a));
    EXPECT_EQ(list, (Bubble::BubbleList{c, a})) << "whichever of that cell comes first";
    EXPECT_TRUE(RemoveSameCell(list, *b));
    EXPECT_FALSE(RemoveSameCell(list, *b));
}

TEST_F(BubbleTest, DisconnectLeavesOnlyTheNeighboursThatHoldThisVeryBubble) {
    Bubble* self = Make(1);
    Bubble* twin = Make(1);  // same cell, another object
    Bubble* holds = Make(2);
    Bubble* holdsTwin = Make(3);
    self->_positionX = twin->_positionX = 1;
    self->_positionY = twin->_positionY = 0;
    holds->linkedBubbles = {self};
    // The twin equals self by cell, so a removal by equality would wrongly take it out of this
    // list. The disconnect has to compare addresses.
    holdsTwin->linkedBubbles = {twin};
    self->linkedBubbles = {holds, holdsTwin};

    self->DisconnectBubble();

    EXPECT_TRUE(holds->linkedBubbles.empty());
    EXPECT_EQ(holdsTwin->linkedBubbles, (Bubble::BubbleList{twin}));
    EXPECT_EQ(self->linkedBubbles.size(), 2u) << "its own list stays";
}

TEST_F(BubbleTest, KindTestsReadTheIdAndCovers) {
    Bubble* bubble = Make(3);
    EXPECT_TRUE(bubble->IsNormalBubble());
    bubble->cover2 = 1;
    EXPECT_FALSE(bubble->IsNormalBubble());
    // special uses the same numbers as the last two digits of the cover ids: 12 is the plane and
    // 11 the ice.
    bubble->special = 12;
    EXPECT_TRUE(bubble->IsPlaneBubble() && bubble->IsPossessionType());
    bubble->special = 11;
    EXPECT_FALSE(bubble->IsPossessionType());
    bubble->_positionX = 9;
    bubble->_positionY = -1;
    // The result depends on the row as well as the column: column 9 gives 0 in row -1 and 1 in row
    // -2.
    EXPECT_EQ(bubble->GetOutX(), 0);
    bubble->_positionY = -2;
    EXPECT_EQ(bubble->GetOutX(), 1);
}

TEST_F(BubbleTest, PooledEffectsTakeOnePlaceEachAndTheUnlockEffectGoesBackAfterASecond) {
    Bubble* bubble = Make(1, 1);
    bubble->special = 10;
    bubble->BeInfected();
    // Kept as a plain pointer, because the second infection replaces the entry and the first
    // effect has to be checked afterwards.
    platform::SceneObject* water = bubble->effDic[BubbleEffectPlace::Infected].Get();
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->parent(), bubble->gameObject().Find("Bubble/CoversBubble"));

    bubble->special = 11;
    // Special 10 and 11 share the Infected place, so the new effect first sends the old one back
    // to its pool.
    bubble->BeInfected();
    EXPECT_FALSE(water->activeSelf()) << "the water went back to its pool";
    ASSERT_NE(bubble->effDic[BubbleEffectPlace::Infected].Get(), nullptr);
    bubble->RecyclingInfected();
    // The entry itself is erased, not just emptied.
    EXPECT_EQ(bubble->effDic.count(BubbleEffectPlace::Infected), 0u);

    bubble->Unlock(1, 2);
    const platform::SceneObject* cover2 = bubble->gameObject().Find("Bubble/CoversBubble2");
    ASSERT_EQ(cover2->childCount(), 1u);
    platform::SceneObject* lock = cover2->GetChild(0);
    EXPECT_TRUE(lock->activeSelf());
    // The lock effect stays for one second. It is pooled rather than destroyed, so its pointer can
    // still be read after 1.1 s.
    engine.StepSeconds(1.1);
    EXPECT_FALSE(lock->activeSelf());
}

}  // namespace
