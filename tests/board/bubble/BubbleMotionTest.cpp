/*
 * Checks what a bubble does over time: flying, popping, shaking, dropping, crawling and losing
 * covers. Most of these are routines started on a separate host object, after which the test steps
 * the engine at 60 frames a second and looks just before and just after the moment a change is
 * due. Shared state in play, such as the arrow, the shot type and the game status, steers the
 * results and has to be set before the bubble acts. Recycling is recognised by the bubble's
 * generation number, since the pooled object itself lives on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "../kinds/KindFixture.h"
#include "board/BoardSource.h"
#include "board/BubbleColor.h"
#include "board/GameLayout.h"
#include "board/GameSetting.h"
#include "board/MapData.h"
#include "board/aim/ArrowController.h"
#include "board/grid/BubbleBoard.h"
#include "framework/core/IMsgReceiver.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace {

// The object a caller runs a bubble's routines on.
struct Host : platform::Component {};

class BubbleMotionTest : public ::testing::Test, public KindFixture {
  protected:
    Host* host = platform::SceneObject::Create("Host")->AddComponent<Host>();
    ArrowController* arrow = platform::SceneObject::Create("Arrow")->AddComponent<ArrowController>();

    // ShootBubble takes no path, so the arrow has to be registered here for the shot to find the
    // one that Fly writes into it.
    BubbleMotionTest() { play._shootArrow = arrow; }

    // Fires a bubble of the id along the path and records its position after every flight step.
    std::vector<platform::Vec3> Fly(Bubble* bubble, std::vector<platform::Vec2> path, int steps) {
        // Must come before ShootBubble, which starts the flight along this path.
        arrow->arrowPath = std::move(path);
        bubble->ShootBubble();
        std::vector<platform::Vec3> positions;
        for (int i = 0; i < steps; ++i) {
            engine.Step();
            // The engine frame advances the clock first; the flight step is then made by hand, so
            // each recorded position belongs to one frame.
            bubble->UpdateMove();
            positions.push_back(bubble->transform().position());
        }
        return positions;
    }

    // Pops the bubble and tells when (seconds from the start) its callback saw the pop.
    std::optional<double> PopTime(Bubble* bubble, float offset, double within = 3) {
        std::optional<double> popped;
        const double start = engine.time().time();
        host->StartRoutine(bubble->Kill(offset, EliminateType::Normal, [&](Bubble*) {
            // Keeps the first call only, so a later callback cannot overwrite the time.
            if (!popped) popped = engine.time().time() - start;
        }));
        // Gives up after 180 frames for the default 3 s and then returns an empty value.
        for (int frame = 0; frame < within * 60 && !popped; ++frame) engine.Step();
        return popped;
    }

    // Gives an empty name both when the place has no entry and when the entry's object is gone.
    static std::string RuinEffect(Bubble* bubble) {
        const auto found = bubble->effDic.find(BubbleEffectPlace::ruin);
        return found != bubble->effDic.end() && found->second ? found->second->name() : "";
    }
};

TEST_F(BubbleMotionTest, AShotFliesItsPathFasterEveryFrameAndEndsOnTheLastPoint) {
    Bubble* shot = Make(3);
    // One bend and two legs of about 3.79 units each, so the shot has to turn at a middle point
    // and still end on the last one.
    const std::vector<platform::Vec2> path{{0, -4}, {-2.315f, -1}, {0, 2}};
    const auto positions = Fly(shot, path, 200);
    EXPECT_EQ(shot->bubbleOrder, GameLayout::Ins().BubbleLayout8);
    ASSERT_TRUE(shot->TrailObj);
    EXPECT_FLOAT_EQ(shot->TrailObj->transform().localScale().x, 5);

    EXPECT_EQ(positions[0], (platform::Vec3{0, -4, 0})) << "one frame resting on the start point";
    const float dt = 1.0f / 60;
    // Only the first steps are compared, while the shot is on the first straight leg; across the
    // bend the distance between two positions would be shorter than the way flown.
    for (int frame = 1; frame < 5; ++frame) {
        const float moved = platform::Vec3::Distance(positions[frame], positions[frame - 1]);
        // The speed gains one increment per flight step, the resting one included: the move to
        // positions[1] is made at the base speed plus two increments.
        EXPECT_NEAR(moved,
                    (GlobalData::FlyingSpeedDiv() + GlobalData::FlyingAddSpeedDiv() * (frame + 1)) * dt, 1e-4)
            << frame;
    }
    EXPECT_FALSE(shot->isSafe) << "safe for its first 0.1 s only";
    EXPECT_TRUE(shot->isMoveOver);
    EXPECT_EQ(positions.back(), (platform::Vec3{0, 2, 0}));
    // Looks for the first arrival, because the last position alone would not tell whether the shot
    // landed early and stayed there.
    const auto firstAtEnd = std::ranges::find(positions, platform::Vec3{0, 2, 0});
    EXPECT_LT(firstAtEnd - positions.begin(), 199) << "over before the test's last step";
}

TEST_F(BubbleMotionTest, TheFirePropFliesAtItsConstantSpeed) {
    Bubble* fire = Make(1004);
    const auto positions = Fly(fire, {{0, -4}, {0, 4}}, 6);
    // Four successive moves of equal length show that no speed is added. Index 0 is the frame
    // resting on the start point.
    for (int frame = 2; frame < 6; ++frame) {
        EXPECT_NEAR(platform::Vec3::Distance(positions[frame], positions[frame - 1]),
                    GlobalData::FireFlyingSpeedDiv() / 60, 1e-4);
    }
    ASSERT_TRUE(fire->TrailObj);
    EXPECT_FLOAT_EQ(fire->TrailObj->transform().localScale().x, 1) << "a prop's trail";
}

TEST_F(BubbleMotionTest, AOnePointPathIsOverOnTheSecondStepWithoutLeavingIt) {
    Bubble* shot = Make(2);
    const auto positions = Fly(shot, {{1, -3}}, 1);
    // The first step only rests on the start point; the second finds no further point and ends the
    // flight.
    EXPECT_FALSE(shot->isMoveOver);
    engine.Step();
    shot->UpdateMove();
    EXPECT_TRUE(shot->isMoveOver);
    EXPECT_EQ(shot->transform().position(), (platform::Vec3{1, -3, 0}));
}

TEST_F(BubbleMotionTest, PopDelaysFollowTheDistanceTheFireLineAndTheElectricCharge) {
    Bubble* far = Make(2);
    // The callback is seen at the end of a frame, which can be up to 1/60 s late, just inside the
    // tolerance of 0.02.
    EXPECT_NEAR(*PopTime(far, 4), 1.2, 0.02) << "0.05 x 4 + 1";
    Bubble* burnt = Make(3);
    burnt->isFireDestroy = true;
    burnt->dieDelayCount = 5;
    // The count of 5 gives 0.5 s; the distance of 4 has no part in it, or the pop would come at
    // 1.2 s.
    EXPECT_NEAR(*PopTime(burnt, 4), 0.5, 0.02);
    Bubble* charged = Make(4);
    charged->buffer->SetBuffer(BubbleBufferState::Electric);
    // The charge shortens the distance delay to 0.3 s, but the pop itself comes another 0.5 s
    // later, at 0.8 s in all.
    EXPECT_NEAR(charged->GetKillDelayTime(4), 0.3, 1e-6);
    EXPECT_NEAR(*PopTime(charged, 4), 0.3 + 0.5, 0.04);
    EXPECT_TRUE(charged->animationCom->electricEff == nullptr) << "the charge went with the pop";
}

TEST_F(BubbleMotionTest, APoppedBubbleIsRecycledTwoSecondsAfterItsPopAndASecondKillDoesNotPopIt) {
    Bubble* bubble = Make(5);
    // The pointer stays valid after recycling, so a changed generation is what shows that this use
    // has ended.
    const unsigned use = bubble->Generation();
    int callbacks = 0;
    host->StartRoutine(bubble->Kill(0, EliminateType::Normal, [&](Bubble*) { ++callbacks; }));
    // StartRoutine runs the routine up to its first wait at once, so both flags are up before any
    // engine step and the second kill already sees them.
    EXPECT_TRUE(bubble->isKilling);
    EXPECT_TRUE(bubble->markedToKill);
    host->StartRoutine(bubble->Kill(0, EliminateType::Normal, [&](Bubble*) { ++callbacks; }));
    engine.Step();
    engine.Step();
    EXPECT_EQ(callbacks, 1) << "the second kill answers one frame later without popping";

    // The first kill has a distance of 0 and so pops after 1 s; with the two frames above, about
    // 1.08 s have passed, and its callback is the second one counted.
    engine.StepSeconds(1.05);
    EXPECT_EQ(callbacks, 2);
    EXPECT_FALSE(bubble->ShowingPart()->activeSelf()) << "the body hides at the pop";
    EXPECT_EQ(RuinEffect(bubble), "Touched");
    // About 2.98 s after the start, just short of the 3 s made of 1 s until the pop and 2 s after
    // it. The next 0.2 s crosses that point.
    engine.StepSeconds(1.9);
    EXPECT_EQ(bubble->Generation(), use);
    engine.StepSeconds(0.2);
    EXPECT_NE(bubble->Generation(), use) << "recycled once, 2 s after the pop";
}

TEST_F(BubbleMotionTest, ThePopEffectFollowsTheIdTheShotTypeAndThePlaneStrike) {
    // The id is looked at before the shot type: under a Boom shot 1001 shows its own Bomb, while
    // the plain 3 shows BrokenKill. A plane strike gives BrokenKill even where a Light shot alone
    // gives nothing. An empty name means no effect.
    const std::vector<std::tuple<int, ShootType, EliminateType, std::string>> table{
        {20, ShootType::Ordinary, EliminateType::Normal, "EFF_JinBiXiaoChu_1"},
        {21, ShootType::Ordinary, EliminateType::Normal, "EFF_JinBiXiaoChu_5"},
        {22, ShootType::Boom, EliminateType::Normal, "EFF_ZhaDan_BaoZha"},
        {1001, ShootType::Boom, EliminateType::Normal, "Bomb"},
        {1002, ShootType::Light, EliminateType::Normal, "Thunder"},
        {1003, ShootType::Rainbow, EliminateType::Normal, "Rainbow"},
        {1004, ShootType::Fire, EliminateType::Normal, "Fire"},
        {1008, ShootType::Frozen, EliminateType::Normal, "Frozen"},
        {1009, ShootType::Clock, EliminateType::Normal, ""},
        {3, ShootType::Ordinary, EliminateType::Normal, "Touched"},
        {3, ShootType::Boom, EliminateType::Normal, "BrokenKill"},
        {3, ShootType::Light, EliminateType::Normal, ""},
        {3, ShootType::Fire, EliminateType::Normal, "FireKill"},
        {3, ShootType::Rainbow, EliminateType::Normal, "RainbowKill"},
        {3, ShootType::Clock, EliminateType::Normal, "RainbowKill"},
        {7, ShootType::Universal, EliminateType::Normal, "UniversalTouched"},
        {3, ShootType::Light, EliminateType::Plane, "BrokenKill"},
        {17, ShootType::Ordinary, EliminateType::Plane, "BrokenKill"},
    };
    for (const auto& [id, shot, reason, effect] : table) {
        // The effect depends on this shared shot type, so it is set anew for each row before
        // PlayEffect reads it.
        play.SetCurrentShootType(shot);
        Bubble* bubble = Make(id);
        bubble->PlayEffect(reason);
        EXPECT_EQ(RuinEffect(bubble), effect) << id << " shot " << static_cast<int>(shot);
    }
}

TEST_F(BubbleMotionTest, AnOrdinaryPopIsTintedWithTheColourOfItsGroupUnlessAPropStartedIt) {
    const platform::Color yellow = BubbleColor::Ins().GetColor(2);
    const platform::Color red = BubbleColor::Ins().GetColor(3);
    // With equal colours the two checks below could not tell the group's tint from the bubble's
    // own.
    ASSERT_NE(yellow, red);
    auto tint = [](Bubble* bubble) {
        bubble->PlayKillEffect(EffectDef::Touched);
        const auto* particles = bubble->effDic.at(BubbleEffectPlace::ruin)
                                    ->GetComponentInChildren<platform::ParticleSystem>(true);
        return particles->startColor();
    };
    Bubble* member = Make(3);
    // rootDelay names the bubble whose group is popping. Its id 2 gives yellow although the member
    // itself is a red 3.
    member->rootDelay = Make(2);
    EXPECT_EQ(tint(member), yellow) << "the group's colour";
    Bubble* burst = Make(3);
    burst->rootDelay = Make(1001);
    EXPECT_EQ(tint(burst), red) << "a prop's pop shows the bubble's own colour";
}

TEST_F(BubbleMotionTest, OnlyPlainColourBubblesShake) {
    auto shakes = [&](int id, int cover = 0) {
        Bubble* bubble = At(id, 1, 1, cover);
        // The shake needs the bubble that hit this one; without it nothing moves, as the last case
        // shows.
        bubble->hitBubble = At(2, 0, 0);
        bubble->Shaking();
        engine.StepFrames(3);
        // Read 3 frames in, while the shake is under way. It moves the showing part within the
        // bubble, so the bubble's own position is no measure of it.
        const bool moved = bubble->ShowingPart()->transform().localPosition() != platform::Vec3{};
        engine.StepSeconds(0.3);
        EXPECT_EQ(bubble->ShowingPart()->transform().localPosition(), (platform::Vec3{})) << "back in place";
        EXPECT_EQ(bubble->bubbleOrder, 0);
        return moved;
    };
    EXPECT_TRUE(shakes(4));
    EXPECT_TRUE(shakes(305)) << "a two-colour bubble";
    // Blockers, a benefit bubble, a prop and the cover kinds other than two-colour: all have to
    // stay still.
    for (int id : {17, 22, 40, 1001, 107, 109, 110, 111, 112, 114}) EXPECT_FALSE(shakes(id)) << id;

    Bubble* alone = At(4, 1, 1);
    alone->Shaking();
    engine.StepFrames(3);
    EXPECT_EQ(alone->ShowingPart()->transform().localPosition(), (platform::Vec3{})) << "nothing hit it";
}

struct DropReceiver : IMsgReceiver {
    std::vector<int> ids;
    DropReceiver() {
        // The callback captures this object, so the destructor has to cancel it before the address
        // becomes invalid.
        MsgDispatcher::RegisterMsg(this, MsgName::PLAY_DROP_EFFECT, [this](const auto& params) {
            // The id is the second parameter and must be stored as an int, or the cast throws.
            ids.push_back(std::any_cast<int>(params.at(1)));
        });
    }
    ~DropReceiver() override { MsgDispatcher::CancelLogicMsg(this, MsgName::PLAY_DROP_EFFECT); }
    // The registration belongs to this address, so a copy would not be the one that receives
    // messages.
    DropReceiver(const DropReceiver&) = delete;
    DropReceiver& operator=(const DropReceiver&) = delete;
};

TEST_F(BubbleMotionTest, ACutOffBubbleFallsUnderGravityAndIsRecycledBelowTheScreen) {
    DropReceiver effects;
    Bubble* bubble = At(6, 0, 1);
    bubble->bottomPivotPos = {0, -4};
    const unsigned use = bubble->Generation();
    host->StartRoutine(bubble->drop(0));
    // isDropIng rises as soon as the routine starts, whereas isDrop follows only after the upward
    // push, between 0.1 s and 0.45 s.
    EXPECT_TRUE(bubble->isDropIng);
    EXPECT_EQ(bubble->bubbleOrder, GameLayout::Ins().BubbleLayout3);
    engine.StepSeconds(0.1);
    EXPECT_TRUE(bubble->markedToKill);
    EXPECT_EQ(RuinEffect(bubble), "Drop");
    EXPECT_GT(bubble->transform().position().y, 1) << "pushed up first";
    EXPECT_FALSE(bubble->isDrop);
    engine.StepSeconds(0.35);
    EXPECT_TRUE(bubble->isDrop);
    double fallen = 0;
    // Steps until the bubble enters another use, with a limit of 5 s so that a bubble that is not
    // recycled cannot hang the test.
    for (; fallen < 5 && bubble->Generation() == use; fallen += 1.0 / 60) engine.Step();
    EXPECT_NE(bubble->Generation(), use) << "recycled";
    EXPECT_LT(fallen, 3);
    // Recycling resets the id to -1, so a 6 here means that the drop was reported before that.
    EXPECT_EQ(effects.ids, (std::vector<int>{6}));
}

TEST_F(BubbleMotionTest, ALeftOverShotIsFlungUpShrinksThenPops) {
    Bubble* shot = At(2, 0, -4);
    const unsigned use = shot->Generation();
    host->StartRoutine(shot->shootUp());
    // After 0.2 s the shot has risen and shrunk; at 1.05 s the body is hidden and the pop effect
    // shows; by 2.05 s the bubble is recycled.
    engine.StepSeconds(0.2);
    EXPECT_GT(shot->transform().position().y, -4);
    EXPECT_NEAR(shot->transform().localScale().x, 0.42f, 0.05f);
    engine.StepSeconds(0.85);
    EXPECT_FALSE(shot->ShowingPart()->activeSelf());
    EXPECT_EQ(RuinEffect(shot), "Touched");
    engine.StepSeconds(1);
    EXPECT_NE(shot->Generation(), use);
}

TEST_F(BubbleMotionTest, ACoverRoutineTakesOneLayerAfterItsDelay) {
    Bubble* chained = Make(208);
    // Two layers let each of the two routines take one, so a routine that took both would be
    // noticed.
    ASSERT_EQ(chained->killNum, 2);
    host->StartRoutine(chained->SycCoverProcess(2, true));
    engine.StepSeconds(1.05);
    EXPECT_EQ(chained->killNum, 2) << "0.05 x 2 + 1 s";
    engine.StepSeconds(0.1);
    EXPECT_EQ(chained->killNum, 1);
    // The same kind of step with a shorter delay: for 10 it falls between 0.65 s and 0.75 s.
    host->StartRoutine(chained->SycFishCoverProcess(10));
    engine.StepSeconds(0.65);
    EXPECT_EQ(chained->killNum, 1);
    engine.StepSeconds(0.1);
    EXPECT_EQ(chained->killNum, 0);
}

TEST_F(BubbleMotionTest, MoveToReachesItsDestinationAndStopsTheBubblesRoutines) {
    Bubble* loaded = At(1, 0, 0);
    // The last argument bends the way. Halfway along a straight line to (1, 1) y would be 0.5, and
    // the lift carries it above 0.6.
    loaded->moveTo({1, 1, 0}, 0.5f, {0, 0.5f, 0});
    EXPECT_TRUE(loaded->isMoving);
    engine.StepSeconds(0.25);
    const platform::Vec3 halfway = loaded->transform().position();
    EXPECT_NEAR(halfway.x, 0.5f, 0.05f);
    EXPECT_GT(halfway.y, 0.6f) << "lifted by the manipulation";
    engine.StepSeconds(0.3);
    EXPECT_EQ(loaded->transform().position(), (platform::Vec3{1, 1, 0}));
    EXPECT_FALSE(loaded->isMoving);

    bool shrunk = false;
    // The callback runs at the end of the shrink, so it is the sign that 0.5 s were enough.
    loaded->MoveAndScsle({0, 0, 0}, 0.3f, 0.5f, {}, [&] { shrunk = true; });
    engine.StepSeconds(0.55);
    EXPECT_TRUE(shrunk);
    EXPECT_NEAR(loaded->transform().localScale().x, 0.3f, 0.05f);
}

TEST_F(BubbleMotionTest, ASpiderMovesIntoItsNewCellOnTheBoardAndCrawlsThere) {
    auto* grid = platform::SceneObject::Create("Grid")->AddComponent<BubbleBoard>();
    play._bubbleBoard = grid;
    auto data = std::make_unique<MapData>();
    // Each row begins with the cell and the id: two plain bubbles in the top row and spider 214 at
    // (2, -2).
    data->BubbleData = {{0, 0, 1, 0}, {1, 0, 1, 0}, {2, -2, 214, 0}};
    grid->SetMapData(std::move(data));
    // The bubbles exist in the grid only after this call, which needs the map data set above.
    grid->UpdateLoadingMap();
    Bubble* spider = grid->GetBubbleAtGrid(2, -2);
    ASSERT_NE(spider, nullptr);
    std::erase(*grid->getBubbleList(), spider);  // cut off, as the level controller finds it
    bool done = false;
    spider->SpiderDrop(*grid, grid->GetBubbleAtGrid(0, 0), {0, -1}, {}, [&] { done = true; });
    // Cell, name, list entry and links change at once, before any engine step; only the visible
    // crawl takes time. Other code can therefore rely on the new cell while the spider is still
    // moving.
    EXPECT_EQ(spider->Cell(), (GridCell{0, -1}));
    EXPECT_EQ(spider->gameObject().name(), "BubbleHolder_0_-1_214");
    // The spider was taken out of the list above, so a count of one shows that SpiderDrop put it
    // back and did so once.
    EXPECT_EQ(std::ranges::count(*grid->getBubbleList(), spider), 1);
    EXPECT_EQ(spider->linkedBubbles.size(), 2u) << "hangs under both top-row bubbles";
    EXPECT_EQ(spider->bubbleOrder, GameLayout::Ins().BubbleLayout3);
    engine.StepSeconds(0.7);
    EXPECT_TRUE(done) << "the crawl ended";
    EXPECT_EQ(spider->transform().localPosition(), GlobalData::GetMapLocalPosition(0, -1));
    // The order is raised for the crawl and lowered again when it ends.
    EXPECT_EQ(spider->bubbleOrder, GameLayout::Ins().BubbleLayout1);
}

TEST_F(BubbleMotionTest, AGoldBlockerReportsItsCoinsWhenItsPopOrFallBeginsInAGoldLevelOnly) {
    std::vector<int> coins;
    struct Receiver : IMsgReceiver {
        // Refers to the test's vector, which is declared first and so outlives this receiver.
        std::vector<int>& coins;
        explicit Receiver(std::vector<int>& c) : coins(c) {
            MsgDispatcher::RegisterMsg(this, MsgName::MSG_UPDATE_GOLD_LEVEL, [this](const auto& p) {
                coins.push_back(std::any_cast<int>(p.at(0)));
            });
        }
        ~Receiver() override { MsgDispatcher::CancelLogicMsg(this, MsgName::MSG_UPDATE_GOLD_LEVEL); }
        Receiver(const Receiver&) = delete;
        Receiver& operator=(const Receiver&) = delete;
    } level(coins);
    play.SetCurrentStatus(GameStatus::gameStarted);
    // The game is running here, so the level type alone keeps the coins from being reported.
    host->StartRoutine(Make(21)->Kill(0, EliminateType::Normal, nullptr));
    EXPECT_TRUE(coins.empty()) << "not a gold level";

    BoardSource source;
    // From here on the board takes the level for a gold level. Id 21 then reports 5 coins and id
    // 20 reports 1, for a pop and for a fall alike.
    source.IsChallengedGoldLevel = [] { return true; };
    BoardSource::Set(source);
    host->StartRoutine(Make(21)->Kill(0, EliminateType::Normal, nullptr));
    EXPECT_EQ(coins, (std::vector<int>{5})) << "at once, not at the pop";
    host->StartRoutine(Make(20)->drop(1));
    EXPECT_EQ(coins, (std::vector<int>{5, 1}));
    // Neither a plain colour bubble nor a gold blocker after the game has ended adds an entry, so
    // the size stays at 2.
    host->StartRoutine(Make(3)->Kill(0, EliminateType::Normal, nullptr));
    play.SetCurrentStatus(GameStatus::gameEnded);
    host->StartRoutine(Make(20)->Kill(0, EliminateType::Normal, nullptr));
    EXPECT_EQ(coins.size(), 2u);
}

}  // namespace
