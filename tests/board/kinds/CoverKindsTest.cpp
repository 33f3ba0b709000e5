/*
 * Checks the cover kinds of a bubble: chain, two-colour, slime, water, ice and spider. A
 * three-digit id splits into a colour and a cover code, so 108 is colour 1 with code 8. The tests
 * make a bubble, hit it through its component, then read killNum, the number of layers left, and
 * the cover's sprite or state. Ice loses its layer inside the call, while the other layered covers
 * are read after the engine has stepped.
 */
#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "KindFixture.h"
#include "board/BubbleSetting.h"
#include "platform/render/SpriteRenderer.h"

namespace {

class CoverKindsTest : public ::testing::Test, public KindFixture {
  protected:
    // One hit as the kill routine gives it, and the frame the layer routine waits.
    void Hit(Bubble* bubble) {
        // For a chain, even a delay of 0 leaves killNum unchanged until the engine runs, so
        // without the two frames a test would read the count from before the hit.
        bubble->component->KillCovers(0);
        engine.StepFrames(2);
    }
    static platform::SpritePtr SpriteOf(const platform::Ref<platform::SceneObject>& cover) {
        return cover->GetComponent<platform::SpriteRenderer>()->sprite();
    }
    // The sprite expected while one chain layer is left, on the first or the second cover; with no
    // layer left the renderer holds null.
    static platform::SpritePtr SingleChain() { return BubbleSetting::Ins().BubbleCovers.at(6); }
};

TEST_F(CoverKindsTest, ChainLayersComeOffOneHitAtATime) {
    struct Case {
        int id;
        std::vector<bool> singleChainAfterHit;  // one entry per layer
    };
    // Id 108 counts 2, 1, 0 and shows the single chain, then nothing; 107 counts 1, 0 and loses
    // its sprite at the first hit.
    for (const Case& c : {Case{108, {true, false}}, Case{107, {false}}}) {
        SCOPED_TRACE(c.id);
        Bubble* bubble = Make(c.id);
        EXPECT_EQ(bubble->ID, c.id / 100);
        EXPECT_EQ(bubble->special, c.id % 100);
        ASSERT_EQ(bubble->killNum, static_cast<int>(c.singleChainAfterHit.size()));
        bubble->component->KillCovers(0);
        EXPECT_EQ(bubble->killNum, static_cast<int>(c.singleChainAfterHit.size())) << "a frame later";
        engine.StepFrames(2);
        for (std::size_t hit = 0; hit < c.singleChainAfterHit.size(); ++hit) {
            // The first hit was given before the loop, to catch killNum still unchanged, so index
            // 0 only checks its result.
            if (hit > 0) Hit(bubble);
            EXPECT_EQ(bubble->killNum, static_cast<int>(c.singleChainAfterHit.size() - hit - 1));
            EXPECT_EQ(SpriteOf(bubble->CoversBubble), c.singleChainAfterHit[hit] ? SingleChain() : nullptr);
        }
        Hit(bubble);
        EXPECT_EQ(bubble->killNum, 0) << "no layer left: the next elimination pops it";
        EXPECT_EQ(bubble->special, c.id % 100) << "the chain keeps its code";
    }
}

TEST_F(CoverKindsTest, ALayerDueAfterTheBubbleWasRecycledIsNotTaken) {
    Bubble* bubble = Make(108);
    // The layer is due at 0.5 seconds and the engine steps 0.6, past that moment. A fresh 108 has
    // two layers, so a count of 1 would mean the old hit had reached the reused holder.
    bubble->component->KillCovers(0.5f);
    bubble->Destroy();
    Bubble* reused = Make(108);
    ASSERT_EQ(reused, bubble) << "the pool hands the same holder back";
    engine.StepSeconds(0.6);
    EXPECT_EQ(reused->killNum, 2);
}

TEST_F(CoverKindsTest, ATwoColourBubbleJoinsEitherColourAndLosesItsSecondCoverChains) {
    Bubble* bubble = Make(205, 2);
    const auto& kind = *bubble->component;
    // In 205 the hundreds give colour 2 and the remainder colour 5; the other four slots stay at
    // -1.
    EXPECT_EQ(kind.colors, (std::array<int, 6>{2, 5, -1, -1, -1, -1}));
    EXPECT_EQ(bubble->killNum, 2) << "two chains on the second cover";
    EXPECT_TRUE(bubble->component->CheckCanEliminated(*ReachedFrom(5)));
    EXPECT_TRUE(bubble->component->CheckCanEliminated(*ReachedFrom(2)));
    EXPECT_FALSE(bubble->component->CheckCanEliminated(*ReachedFrom(3)));
    EXPECT_TRUE(bubble->component->CheckCanEliminatedRainbow({Make(5)}));
    EXPECT_FALSE(bubble->component->CheckCanEliminatedRainbow({Make(3)}));

    Hit(bubble);
    EXPECT_EQ(SpriteOf(bubble->CoversBubble2), SingleChain());
    Hit(bubble);
    EXPECT_EQ(SpriteOf(bubble->CoversBubble2), nullptr);
    EXPECT_EQ(bubble->killNum, 0);

    EXPECT_EQ(Make(205)->killNum, 0) << "no second cover, no layers";
}

TEST_F(CoverKindsTest, SlimeIsPassedStraightFromTheShotButJoinsThroughAMember) {
    Bubble* slime = Make(209);
    Bubble* shot = Make(2);
    // These two lines make the shot its own root. ReachedFrom instead returns a member whose root
    // is another bubble, and that difference decides whether slime joins.
    shot->isFirstBubble = true;
    shot->rootDelay = shot;
    EXPECT_FALSE(slime->component->CheckCanEliminated(*shot));
    EXPECT_TRUE(slime->component->CheckCanEliminated(*ReachedFrom(2)));
    EXPECT_FALSE(slime->component->CheckCanEliminated(*ReachedFrom(3)));

    Hit(slime);  // the group that reached it popped
    EXPECT_EQ(slime->killNum, 0);
    EXPECT_FALSE(slime->CoversBubble->activeSelf());
    EXPECT_TRUE(slime->component->CheckCanEliminated(*shot)) << "without its slime, straight from the shot";
}

TEST_F(CoverKindsTest, WaterThatLostItsLayerIsAPlainBubble) {
    Bubble* water = Make(310);
    EXPECT_EQ(water->killNum, 1);
    EXPECT_EQ(water->beInfectedWave, 1);
    EXPECT_FALSE(water->IsNormalBubble());
    Hit(water);
    EXPECT_EQ(water->special, 0);
    EXPECT_EQ(water->killNum, 0);
    EXPECT_FALSE(water->CoversBubble->activeSelf());
    EXPECT_TRUE(water->IsNormalBubble()) << "can be covered again, never a source";
}

TEST_F(CoverKindsTest, IceIsImmuneToPropsRainbowAndFishAndLosesLayersAtOnce) {
    Bubble* ice = Make(411);
    EXPECT_EQ(ice->killNum, 2);
    EXPECT_EQ(ice->beInfectedWave, 1);
    EXPECT_FALSE(ice->component->CheckCanEliminatedProp());
    EXPECT_FALSE(ice->component->CheckCanEliminatedRainbow({Make(4)}));
    EXPECT_FALSE(ice->component->IsAirDrumFishDestroyed());
    // No frame is stepped here: ice drops from 2 to 1 inside the call.
    ice->component->KillCovers(0);
    EXPECT_EQ(ice->killNum, 1);
}

TEST_F(CoverKindsTest, ASpiderHasNoLayersAndAnimatesItsMove) {
    Bubble* spider = Make(414);
    EXPECT_EQ(spider->killNum, 0);
    EXPECT_EQ(spider->blind, -1) << "the spider leaves the body's colour sprite alone";
    EXPECT_TRUE(spider->component->CheckCanEliminated(*ReachedFrom(4)));
    // Record replaces the animation object the bubble owns, so it has to come before the ability
    // call that is to be recorded.
    RecordingAnimation& animation = Record(spider);
    const std::vector<std::any> move{static_cast<Bubble*>(nullptr), platform::Vec2{3, -4},
                                     platform::Vec2{1, 2}, std::function<void()>([] {})};
    spider->component->OnDropAbility(move);
    ASSERT_EQ(animation.abilities.size(), 1u);
    EXPECT_EQ(animation.abilities[0].size(), 4u);
}

TEST_F(CoverKindsTest, ARecolourKeepsTheCoverAndItsLayers) {
    Bubble* chain = Make(208);
    // One of the two layers goes first, so the count of 1 after the recolour shows that the new id
    // 508 did not refill the chain.
    Hit(chain);
    chain->component->SetBubbleColor(508, false, 0, false);
    EXPECT_EQ(chain->ID, 5);
    EXPECT_EQ(chain->special, 8);
    EXPECT_EQ(chain->killNum, 1);
    EXPECT_EQ(chain->component->colors[0], 5);
}

}  // namespace
