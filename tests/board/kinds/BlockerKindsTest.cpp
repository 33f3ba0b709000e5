/*
 * Checks two groups of obstacles: the sniper and the black hole, which take shots out of the air,
 * and the bomb, the gold and the diamond, which answer questions about joining an elimination. The
 * first two work on the shared flying list when FunctionExecution runs. A caught shot leaves that
 * list at once, while its destruction and the report to the level controller follow as the clock
 * is stepped.
 */
#include <gtest/gtest.h>

#include <any>
#include <tuple>
#include <vector>

#include "KindFixture.h"
#include "board/kinds/BlockerBlackHoleBubble.h"
#include "board/kinds/BlockerGoldBubble.h"
#include "board/kinds/BlockerSniperBubble.h"
#include "framework/core/IMsgReceiver.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"

namespace {

class BlockerKindsTest : public ::testing::Test, public KindFixture {};

TEST_F(BlockerKindsTest, ASniperShootsOnlyFlyingBubblesOfItsColourWithinReach) {
    EXPECT_FLOAT_EQ(BlockerSniperBubble::Reach(), 1.0f);
    struct Case {
        int shot;
        float distance;
        bool shotDown;
    };
    // Sniper 14 takes shot 4 at 0.9 but not at 1.05, as its reach is 1.0. Shot 3 is of the wrong
    // colour, and 7 and 1004 pass even at half the reach.
    for (const Case& c : {Case{4, 0.9f, true}, Case{3, 0.9f, false}, Case{4, 1.05f, false},
                          Case{7, 0.5f, false}, Case{1004, 0.5f, false}}) {
        SCOPED_TRACE(testing::Message() << "shot " << c.shot << " at " << c.distance);
        // A shot that was missed stays in the list, so it is cleared to keep each case to a single
        // shot.
        flying.clear();
        Bubble* sniper = At(14, 0, 0);
        Bubble* shot = Flying(c.shot, c.distance, 0);
        sniper->component->FunctionExecution();
        EXPECT_EQ(flying.empty(), c.shotDown);
        EXPECT_EQ(shot->isMoving, !c.shotDown);
    }
}

// Counted from the hit, the shot still exists at 0.05 s, is destroyed by 0.15 s, and the
// interruption is reported by 0.35 s. No combo value is recorded, unlike with the black hole.
TEST_F(BlockerKindsTest, TheSniperShotEndsTheShotAfterItsHitLeavingTheCombo) {
    Bubble* sniper = At(12, 0, 0);
    // The handle turns false when the object is destroyed, which a raw pointer couldn't show.
    const platform::Ref<Bubble> shot(Flying(2, 0, 0.8f));
    Bubble* second = At(12, 0, 0.5f);  // in reach as well, but the list no longer holds the shot
    sniper->component->FunctionExecution();
    // Runs after the first sniper has emptied the list; a second hit on the same shot would end it
    // twice and raise the interruption count to 2.
    second->component->FunctionExecution();
    EXPECT_TRUE(flying.empty());

    engine.StepSeconds(0.05);
    EXPECT_TRUE(shot) << "the shot effect flies first";
    engine.StepSeconds(0.1);
    EXPECT_FALSE(shot) << "destroyed outright, not recycled";
    EXPECT_EQ(play.interrupted, 0);
    engine.StepSeconds(0.2);
    EXPECT_EQ(play.interrupted, 1);
    EXPECT_TRUE(play.combos.empty());
}

TEST_F(BlockerKindsTest, PropsPassTheBlackHoleWhichSwallowsOtherShotsAndResetsTheCombo) {
    EXPECT_FLOAT_EQ(BlockerBlackHoleBubble::Reach(), 0.35f);
    Bubble* hole = At(19, 0, 0);
    Bubble* prop = Flying(1001, 0.2f, 0);
    Bubble* far = Flying(3, 0.4f, 0);
    hole->component->FunctionExecution();
    EXPECT_EQ(flying.size(), 2u) << "a prop and a shot out of reach pass";

    // A universal shot at 0.3 is within the reach of 0.35 and is swallowed, though the prop,
    // closer at 0.2, was let through.
    const platform::Ref<Bubble> universal(Flying(7, 0, 0.3f));
    hole->component->FunctionExecution();
    EXPECT_EQ(flying, (std::vector<Bubble*>{prop, far}));
    engine.StepSeconds(0.3);
    EXPECT_TRUE(universal);
    EXPECT_TRUE(play.combos.empty());
    engine.StepSeconds(0.4);
    EXPECT_FALSE(universal);
    // The reset is recorded as a combo of 0, and not before the shot is gone: at 0.3 s the list
    // was still empty.
    EXPECT_EQ(play.combos, std::vector<int>{0});
    EXPECT_EQ(play.interrupted, 1);
}

TEST_F(BlockerKindsTest, TheBombJoinsOnlyStraightFromTheShotAndStopsTheSearch) {
    Bubble* bomb = Make(22);
    Bubble* shot = Make(3);
    // A shot that is its own root marks the start of a search. The other two cases are a bubble
    // reached through a member and one with no root at all.
    shot->rootDelay = shot;
    EXPECT_TRUE(bomb->component->CheckCanEliminated(*shot));
    EXPECT_FALSE(bomb->component->CheckCanEliminated(*ReachedFrom(3))) << "two cells away, through a member";
    EXPECT_FALSE(bomb->component->CheckCanEliminated(*Make(3))) << "no search";
    EXPECT_TRUE(bomb->component->CheckCanEliminatedRainbow({}));
    EXPECT_TRUE(bomb->component->IsCollisionElimination());
    EXPECT_FALSE(bomb->component->IsKeepSpreading());
    EXPECT_EQ(bomb->component->coverEffName, EffectDef::EFF_ZhaDan);
}

// Collects the coin reports for as long as it lives. The handler captures this, so the destructor
// has to cancel it, and copying is deleted because a copy would not be registered itself yet would
// cancel on destruction.
struct GoldReceiver : IMsgReceiver {
    std::vector<int> coins;
    GoldReceiver() {
        MsgDispatcher::RegisterMsg(this, MsgName::MSG_UPDATE_GOLD_LEVEL, [this](const auto& params) {
            coins.push_back(std::any_cast<int>(params.at(0)));
        });
    }
    ~GoldReceiver() override { MsgDispatcher::CancelLogicMsg(this, MsgName::MSG_UPDATE_GOLD_LEVEL); }
    GoldReceiver(const GoldReceiver&) = delete;
    GoldReceiver& operator=(const GoldReceiver&) = delete;
};

TEST_F(BlockerKindsTest, GoldAlwaysJoinsStopsTheSearchAndReportsItsCoins) {
    // Has to exist before ReportCoins is called, or the reports would find no receiver.
    GoldReceiver level;
    for (const auto& [id, coins, effect] : {std::tuple{20, 1, EffectDef::EFF_JinBiXiaoChu_1},
                                            std::tuple{21, 5, EffectDef::EFF_JinBiXiaoChu_5}}) {
        Bubble* gold = Make(id);
        auto& kind = dynamic_cast<BlockerGoldBubble&>(*gold->component);
        EXPECT_TRUE(kind.CheckCanEliminated(*ReachedFrom(4)));
        EXPECT_FALSE(kind.IsKeepSpreading());
        EXPECT_TRUE(kind.IsCollisionElimination()) << "pops with a shot whose group is the shot alone";
        EXPECT_EQ(kind.PopEffect(), effect);
        kind.ReportCoins();
        EXPECT_EQ(level.coins.back(), coins);
    }
    // Two kinds, two entries: each report arrives exactly once, which back() alone wouldn't show.
    EXPECT_EQ(level.coins.size(), 2u);
}

TEST_F(BlockerKindsTest, TheDiamondStaysThroughEveryPropAndStartsWithoutLayers) {
    Bubble* diamond = Make(18);
    EXPECT_EQ(diamond->killNum, 0);
    EXPECT_EQ(diamond->special, 0);
    EXPECT_FALSE(diamond->component->CheckCanEliminatedProp());
    // Refused even though the list holds another diamond, so having the same id doesn't make it
    // join.
    EXPECT_FALSE(diamond->component->CheckCanEliminatedRainbow({Make(18)}));
    EXPECT_FALSE(diamond->component->InfluenceVictory());
}

}  // namespace
