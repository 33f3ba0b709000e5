/*
 * Drives the level controller frame by frame through PlayFixture: loading and entry, filling the
 * launcher, aiming, firing, swapping and restarting. Colour requests go to a scripted source that
 * can hold its answers back, and messages to the panel are counted. Tests reach a playable state
 * with StartAndFill, or step by step with Start, FinishEntry and the panel's entryAction, in that
 * order. Pointer gestures are scripted first and take effect as frames run. Several tests change
 * static game data or service hooks, which outlive a single controller.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "board/GameSetting.h"
#include "board/aim/ArrowController.h"
#include "board/bubble/Bubble.h"
#include "board/bubble/BubbleFactory.h"
#include "data/analytics/TgaManager.h"
#include "data/backend/CommHttpManager.h"
#include "data/player/DataManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/AttributionService.h"
#include "play/FlowServices.h"
#include "tests/data/AnalyticsLog.h"

namespace {

// Compares x and y only; a difference in depth goes unnoticed.
void ExpectNear(platform::Vec3 actual, platform::Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
}

// The two vectors hold the status changes in the order they were announced, beginning with the
// call to Listen, so a test decides by the place of that call which changes it compares.
class GamePlayCtrTest : public ::testing::Test, public PlayFixture {
  protected:
    std::vector<ShootStatus> shootStatuses;
    std::vector<TurretStatus> turretStatuses;

    void Listen() {
        // The listeners are registered under the controller's own game object and append to this
        // fixture. A restart followed by a new level drops them, so a test that wants to follow
        // the next level has to call Listen again.
        ctr->AddChangeShootStatusEvent(ctr->gameObject(),
                                       [this](ShootStatus s) { shootStatuses.push_back(s); });
        ctr->AddChangeTurretStatusEvent(ctr->gameObject(),
                                        [this](TurretStatus s) { turretStatuses.push_back(s); });
    }
    // Null means the slot is empty, and tests use that to see whether a bubble was loaded, fired
    // or returned. The pointer does not follow the slot, so one taken before a shot or a swap
    // still names the same bubble afterwards.
    Bubble* Loaded() const { return ctr->_loadedBubble.Get(); }
    Bubble* Waiting() const { return ctr->_waitingBubble.Get(); }
    // Presses in the aiming area straight above the launcher, moves a little and releases.
    void AimAndRelease() {
        script->Press(Screen({0, -1, 0}));
        script->MoveTo(Screen({0.3f, -0.5f, 0}));
        script->Release();
        Play();
    }
};

TEST_F(GamePlayCtrTest, ALevelLoadsFillsStartsAndFillsItsLauncher) {
    Start();
    EXPECT_EQ(ctr->CurrentStatus(), GameStatus::Loading);
    ASSERT_NE(ctr->_bubbleBoard.Get(), nullptr);
    EXPECT_FALSE(ctr->_bubbleBoard->getBubbleList()->empty()) << "the level file built the board";
    Bubble* ghost = ctr->_shootNullBubble.Get();
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->ID, -1);
    EXPECT_FALSE(ghost->gameObject().activeSelf());
    EXPECT_EQ(panel->Count(MsgName::MSG_ENTER_CHALLENGE), 1);
    EXPECT_EQ(panel->Count(MsgName::MSG_SHOW_NOSTEP), 1);
    EXPECT_FALSE(panel->LastFlag(MsgName::MSG_SHOW_NOSTEP));

    // Frames of the entry do not start play: the per-frame step waits for gameStarted.
    engine.StepFrames(5);
    EXPECT_EQ(Loaded(), nullptr);
    FinishEntry();
    EXPECT_EQ(ctr->CurrentStatus(), GameStatus::Filling);
    ASSERT_TRUE(panel->entryAction);
    // The cycle has to be set before entryAction, because the launcher asks for its colours in the
    // first frames of play. A colour out of reach would bring a recolouring request, and the count
    // of 2 below would no longer hold.
    colours.cycle = ReachableColours();  // read where the board came to rest
    ASSERT_FALSE(colours.cycle.empty());
    // Listening starts before entryAction so that the change to Check is the first one recorded.
    Listen();
    panel->entryAction();
    EXPECT_EQ(ctr->CurrentStatus(), GameStatus::gameStarted);
    EXPECT_EQ(ctr->CurrentShootStatus(), ShootStatus::Check);
    EXPECT_EQ(panel->Count(MsgName::HIDE_BUBBLE_UP_ADDSPEED), 1);

    engine.StepFrames(3);
    ASSERT_NE(Loaded(), nullptr);
    ASSERT_NE(Waiting(), nullptr);
    EXPECT_NE(Loaded(), Waiting());
    EXPECT_EQ(ctr->CurrentShootStatus(), ShootStatus::Idle);
    ExpectNear(Loaded()->transform().position(), kLauncher);  // the first load does not move
    ExpectNear(Waiting()->transform().position(), kWaiting);
    // The ghost marks where the shot would land, so it carries the colour of the bubble on the
    // launcher.
    EXPECT_EQ(ghost->ID, Loaded()->ID);
    EXPECT_EQ(colours.requests, 2) << "one colour for each launcher bubble, none for recolouring";
    // Gives both bubbles time to grow to their final sizes, after which the turret reports Idle.
    engine.StepSeconds(0.4);
    EXPECT_EQ(ctr->CurrentTurretStatus(), TurretStatus::Idle);
    EXPECT_NEAR(Loaded()->transform().localScale().x, GlobalData::Bubble_Diameter, 1e-4);
    EXPECT_NEAR(Waiting()->transform().localScale().x, GamePlayCtr::kWaitingScale, 1e-4);
    EXPECT_EQ(shootStatuses, (std::vector<ShootStatus>{ShootStatus::Check, ShootStatus::Idle}));
    // CreateEnd comes twice, once for each bubble made. Filling lies between them because the
    // first bubble moves to the launcher slot before the second one is made.
    EXPECT_EQ(turretStatuses, (std::vector<TurretStatus>{TurretStatus::CreateEnd, TurretStatus::Filling,
                                                         TurretStatus::CreateEnd, TurretStatus::Idle}));
}

TEST_F(GamePlayCtrTest, ThePerFrameStepRunsOnlyInPlayAndInItsFixedOrder) {
    StartAndFill();
    // Paused: time, the queue and the pointer stand still.
    ctr->SetCurrentStatus(GameStatus::gamePaused);
    // With a full launcher a running step would turn Check into Idle, so a status that stays at
    // Check shows that the queue was not looked at during the pause.
    ctr->SetCurrentShootStatus(ShootStatus::Check);
    GlobalData::LevelTimeConsuming = 0;
    script->Press(Screen({0, -1, 0}));
    engine.StepSeconds(2);
    EXPECT_EQ(GlobalData::LevelTimeConsuming, 0);
    EXPECT_EQ(ctr->CurrentShootStatus(), ShootStatus::Check);
    // The press is ended while still paused, so the press below counts as a new one.
    script->Release();
    engine.StepFrames(2);

    // The queue check comes before the pointer: a press in the frame the queue becomes ready aims.
    ctr->SetCurrentStatus(GameStatus::gameStarted);
    script->Press(Screen({0, -1, 0}));
    // The status is still Check here. A single frame must take it through the queue check to ready
    // and then let the pointer start the aim; in the opposite order the press would find the
    // launcher not ready.
    engine.Step();
    EXPECT_EQ(ctr->CurrentShootStatus(), ShootStatus::Aiming);
    // The aim line comes after the pointer: it is shown in the frame of the press.
    EXPECT_TRUE(ctr->_shootArrow->gameObject().activeSelf());
    script->Release();
    engine.Step();

    // A finished resolution moves on to shaking and dropping in the next frame; with nothing to drop
    // the board settles at once.
    ctr->SetCurrentShootStatus(ShootStatus::ComputeEnd);
    // Listening starts after the status was forced, so index 0 is the first change made by the
    // step itself.
    Listen();
    engine.Step();
    ASSERT_GE(shootStatuses.size(), 2u);
    EXPECT_EQ(shootStatuses[0], ShootStatus::EliminateIng);
    EXPECT_EQ(shootStatuses[1], ShootStatus::RefreshBoardPosition);

    // Time ticks by whole seconds; the tutorial hand is asked for every frame after 4 idle seconds.
    GlobalData::LevelTimeNoOperation = 0;
    // Starts the count of whole seconds afresh. After 4.5 seconds the idle time is 4 and no hand
    // is asked for; after 5.1 seconds it is 5 and the hand appears, so the idle time has to exceed
    // 4.
    ctr->ResetTimer();
    GlobalData::isShowGuideHand = true;
    engine.StepSeconds(4.5);
    EXPECT_EQ(GlobalData::LevelTimeNoOperation, 4);
    EXPECT_EQ(panel->Count(MsgName::MSG_SHOW_GUID_HAND), 0);
    engine.StepSeconds(0.6);
    const int hands = panel->Count(MsgName::MSG_SHOW_GUID_HAND);
    EXPECT_GT(hands, 0);
    engine.StepFrames(3);
    // One request for each of the three frames stepped.
    EXPECT_EQ(panel->Count(MsgName::MSG_SHOW_GUID_HAND), hands + 3);
    // The flag is static and would otherwise stay set for the tests that follow.
    GlobalData::isShowGuideHand = false;
}

TEST_F(GamePlayCtrTest, APointerAimsTheLineReleasesOneShotAndTheBubbleFlies) {
    StartAndFill();
    GlobalData& global = GlobalData::Instance();
    const int shots = global.RemainBubbleShoot();
    // Kept because the launcher slot is empty after the release, while the checks below still
    // follow this bubble.
    Bubble* shot = Loaded();
    ArrowController& arrow = *ctr->_shootArrow;

    script->Press(Screen({0, -1, 0}));
    engine.StepFrames(2);
    EXPECT_EQ(ctr->CurrentShootStatus(), ShootStatus::Aiming);
    EXPECT_TRUE(arrow._displayingArrow);
    EXPECT_NEAR(arrow.angle, 90, 0.5);
    EXPECT_TRUE(ctr->_shootNullBubble->gameObject().activeSelf()) << "the trace found a landing cell";
    // A finger move over a few frames; each frame's trace takes the angle of its moment.
    for (const float x : {0.25f, 0.5f, 0.75f, 1.0f}) script->MoveTo(Screen({x, -1, 0}));
    // Lets the scripted moves play out and the trace catch up with the last of them.
    engine.StepSeconds(0.3);
    // The last pointer position lies 1.0 to the right of the launcher and 2.4 above it. The arc
    // tangent of 2.4 is about 1.176 radians, and the factor turns that into about 67.4 degrees.
    const float expected = std::atan2(2.4f, 1.0f) * 57.29578f;
    EXPECT_NEAR(arrow.angle, expected, 0.5) << "the aim line follows the pointer";

    script->Release();
    engine.Step();
    EXPECT_EQ(ctr->CurrentShootStatus(), ShootStatus::Flying);
    EXPECT_EQ(global.RemainBubbleShoot(), shots - 1);
    EXPECT_EQ(ctr->CurrentShootCount(), 1);
    EXPECT_EQ(ctr->_flyingBubbles, (IGamePlayCtr::BubbleList{shot}));
    EXPECT_EQ(Loaded(), nullptr);
    const Bubble* ghost = ctr->_shootNullBubble.Get();
    // The landing cell and position are taken over from the ghost at the release. They are
    // compared before more frames run, so they show what the flight was started with.
    EXPECT_EQ(ctr->flyEndCoordinate.x, static_cast<float>(ghost->_positionX));
    EXPECT_EQ(ctr->flyEndCoordinate.y, static_cast<float>(ghost->_positionY));
    EXPECT_EQ(ctr->flyEndPos, ghost->transform().localPosition());
    const platform::Vec3 start = shot->transform().position();
    engine.StepSeconds(0.3);
    EXPECT_GT(shot->transform().position().y, start.y + 0.5f) << "the flight runs";
    // The aim pointed to the right, so x has to grow along with y.
    EXPECT_GT(shot->transform().position().x, start.x);
    EXPECT_FALSE(arrow._displayingArrow);
}

TEST_F(GamePlayCtrTest, AReleaseWithin400MsOfAnAcceptedClickAnywhereFiresNothing) {
    StartAndFill();
    const int shots = GlobalData::Instance().RemainBubbleShoot();
    // The call is more than a check: a false result means that the click was accepted, and its
    // time opens the 400 ms window in which the release below falls.
    ASSERT_FALSE(MyUtilities::IsFastClick()) << "a button elsewhere takes a click";
    AimAndRelease();
    EXPECT_EQ(GlobalData::Instance().RemainBubbleShoot(), shots) << "the release follows it too closely";
    EXPECT_TRUE(ctr->IsTouch()) << "the aim waits for the next press";
    EXPECT_EQ(ctr->CurrentShootStatus(), ShootStatus::Aiming);
    // Lets the window pass, so the same gesture now fires exactly one shot.
    engine.StepSeconds(0.4);
    AimAndRelease();
    EXPECT_EQ(GlobalData::Instance().RemainBubbleShoot(), shots - 1);
    EXPECT_EQ(ctr->CurrentShootStatus(), ShootStatus::Flying);
}

TEST_F(GamePlayCtrTest, AReleaseOnTheWaitingBubbleSwapsTheTwoAndFiresNothing) {
    StartAndFill();
    Bubble* loaded = Loaded();
    Bubble* waiting = Waiting();
    const int shots = GlobalData::Instance().RemainBubbleShoot();
    Listen();
    script->Tap(Screen(kWaiting));
    Play();
    EXPECT_EQ(ctr->CurrentTurretStatus(), TurretStatus::Changeing);
    // The slots change hands at once while the bubbles are still moving. Code that reads the slots
    // during Changeing therefore sees the new order before the positions match it.
    EXPECT_EQ(Loaded(), waiting);
    EXPECT_EQ(Waiting(), loaded);
    EXPECT_EQ(ctr->_shootNullBubble->ID, waiting->ID);

    // A press while the launcher swaps aims at nothing.
    script->Tap(Screen({0, -1, 0}));
    Play();
    EXPECT_EQ(GlobalData::Instance().RemainBubbleShoot(), shots);
    // The setting is used as a duration in seconds despite its name; the extra 0.1 covers the last
    // frame of the movement.
    engine.StepSeconds(GameSetting::Ins().BubbleChangeMoveSpeed + 0.1f);
    EXPECT_EQ(ctr->CurrentTurretStatus(), TurretStatus::Idle);
    ExpectNear(waiting->transform().position(), kLauncher);
    ExpectNear(loaded->transform().position(), kWaiting);
    EXPECT_NEAR(waiting->transform().localScale().x, GlobalData::Bubble_Diameter, 1e-4);
    EXPECT_NEAR(loaded->transform().localScale().x, GamePlayCtr::kWaitingScale, 1e-4);
    EXPECT_EQ(turretStatuses, (std::vector<TurretStatus>{TurretStatus::Changeing, TurretStatus::Idle}));
    EXPECT_EQ(GlobalData::Instance().RemainBubbleShoot(), shots);
}

TEST_F(GamePlayCtrTest, DelayedColoursMakeAndLoadEachBubbleOnceAndRecolourOnlyWhatIsOutOfReach) {
    // Requests now collect in pending until AnswerOne answers the oldest, which lets the test run
    // frames between a request and its answer.
    colours.delayed = true;
    Start();
    FinishEntry();
    const std::vector<int> used = ReachableColours();
    // Two different colours are needed so that the IDs below tell the first bubble from the
    // second.
    ASSERT_GE(used.size(), 2u);
    panel->entryAction();
    engine.StepFrames(10);
    // The waiter is still being created during these ten frames, and that state must keep later
    // looks at the queue from asking again.
    ASSERT_EQ(colours.pending.size(), 1u) << "one request however many frames look at the queue";
    EXPECT_EQ(Waiting(), nullptr);
    colours.AnswerOne(used[0]);
    ASSERT_NE(Waiting(), nullptr);
    engine.StepFrames(10);
    ASSERT_NE(Loaded(), nullptr) << "the waiting bubble went onto the launcher";
    EXPECT_EQ(Loaded()->ID, used[0]);
    EXPECT_EQ(colours.pending.size(), 1u) << "and asked for the next one, once";
    colours.AnswerOne(used[1]);
    EXPECT_NE(Waiting(), Loaded());
    EXPECT_EQ(Waiting()->ID, used[1]);
    EXPECT_EQ(ctr->BubbleParent()->children().size(), 2u) << "two bubbles made, no more";
    EXPECT_EQ(ctr->CurrentShootStatus(), ShootStatus::Idle);
    EXPECT_TRUE(colours.pending.empty()) << "both colours are on the board: no recolouring";

    // After a shot cycle, the launcher colour that no bubble in reach has is asked for again, once.
    const int absent = [&] {
        for (int c = 1; c <= 6; ++c) {
            if (std::ranges::find(GlobalData::useColorList, c) == GlobalData::useColorList.end()) return c;
        }
        return 0;
    }();
    ASSERT_NE(absent, 0) << "level 1 leaves a colour out";
    Loaded()->component->SetBubbleColor(absent, false, 0, true);
    // The end of a shot checks the launcher colours against the board. Only the loaded bubble is
    // out of reach, so one request follows and the waiting bubble keeps its colour.
    ctr->ShootEnd();
    ASSERT_EQ(colours.pending.size(), 1u);
    colours.AnswerOne(used[0]);
    EXPECT_EQ(Loaded()->ID, used[0]);
    EXPECT_EQ(Waiting()->ID, used[1]);

    // A recolour answer that comes after its bubble left the launcher changes nothing.
    Loaded()->component->SetBubbleColor(absent, false, 0, true);
    ctr->ShootEnd();
    ASSERT_EQ(colours.pending.size(), 1u);
    // The request belongs to this bubble, which is in flight and no longer in the launcher slot
    // when the answer arrives.
    Bubble* asked = Loaded();
    engine.StepSeconds(0.4);  // the waiting bubble has grown: the turret is ready
    AimAndRelease();
    ASSERT_EQ(ctr->_flyingBubbles.size(), 1u);
    colours.AnswerOne(1);
    EXPECT_EQ(asked->ID, absent);
}

TEST_F(GamePlayCtrTest, WithTwoShotsLeftAWaitingBubbleIsStillMadeWithOneNone) {
    StartAndFill();
    GlobalData& global = GlobalData::Instance();
    // The first shot leaves 2, enough for one bubble on the launcher and one waiting. The second
    // leaves 1, which is the loaded bubble itself, so no waiting bubble is made.
    global.SetRemainBubbleShoot(3);
    const auto shootAndSettle = [&] {
        AimAndRelease();
        // Inside a lambda a failed ASSERT leaves only the lambda; the test body goes on with its
        // next line.
        ASSERT_EQ(ctr->CurrentShootStatus(), ShootStatus::Flying);
        ctr->_flyingBubbles.clear();  // the board seats the shot
        ctr->ShootEnd();
        EXPECT_EQ(ctr->CurrentShootStatus(), ShootStatus::Check);
        // Time for the waiting bubble to move onto the launcher and, if shots allow it, for a new
        // one to be made.
        engine.StepSeconds(0.5);
    };
    shootAndSettle();
    EXPECT_EQ(global.RemainBubbleShoot(), 2);
    ASSERT_NE(Loaded(), nullptr);
    ASSERT_NE(Waiting(), nullptr);
    EXPECT_NE(Loaded(), Waiting());
    ExpectNear(Loaded()->transform().position(), kLauncher);  // moved onto the launcher

    shootAndSettle();
    EXPECT_EQ(global.RemainBubbleShoot(), 1);
    EXPECT_NE(Loaded(), nullptr);
    EXPECT_EQ(Waiting(), nullptr);
    EXPECT_EQ(ctr->CurrentTurretStatus(), TurretStatus::Idle);
    EXPECT_EQ(ctr->CurrentShootStatus(), ShootStatus::Idle);
}

TEST_F(GamePlayCtrTest, AColourAnswerFromTheLevelBeforeARestartMakesNothing) {
    colours.delayed = true;
    Start();
    FinishEntry();
    panel->entryAction();
    engine.Step();
    // This request stays unanswered across the restart, so its callback outlives the level that
    // made it.
    ASSERT_EQ(colours.pending.size(), 1u);
    ctr->Restart();
    EXPECT_EQ(ctr->CurrentStatus(), GameStatus::gameQuit);
    EXPECT_FALSE(ctr->IsCreatingWaiter());
    ctr->Play();
    FinishEntry();
    panel->entryAction();
    engine.Step();
    ASSERT_EQ(colours.pending.size(), 2u) << "the new level asks for itself";
    // Answers come oldest first, so this one reaches the callback of the level that was torn down.
    // It must neither make a bubble nor clear the creating state, since a cleared state would let
    // the next frame ask once more.
    colours.AnswerOne(4);  // the old level's answer
    EXPECT_EQ(Waiting(), nullptr);
    EXPECT_TRUE(ctr->IsCreatingWaiter()) << "the new level's request still waits";
    engine.StepFrames(3);
    EXPECT_EQ(colours.pending.size(), 1u) << "and is not asked twice";
    colours.AnswerOne(5);
    ASSERT_NE(Waiting(), nullptr);
    EXPECT_EQ(Waiting()->ID, 5);
}

TEST_F(GamePlayCtrTest, ARestartDuringAFlightLeavesNoStaleBubbleAndTheNextLevelCanBeLost) {
    StartAndFill();
    AimAndRelease();
    ASSERT_EQ(ctr->CurrentShootStatus(), ShootStatus::Flying);
    Bubble* flying = ctr->_flyingBubbles.front();
    // The flying bubble is put into each working list by hand, so that the restart has something
    // to clear in all of them. An entry left behind would point to a bubble that no longer belongs
    // to the board.
    ctr->KillList.push_back(flying);
    ctr->DropList.push_back(flying);
    ctr->ShakingList.push_back(flying);
    const int changes = panel->Count(MsgName::MSG_CHANGEPROP);

    ctr->Restart();
    EXPECT_EQ(ctr->CurrentStatus(), GameStatus::gameQuit);
    EXPECT_TRUE(ctr->_flyingBubbles.empty());
    EXPECT_TRUE(ctr->KillList.empty());
    EXPECT_TRUE(ctr->DropList.empty());
    EXPECT_TRUE(ctr->ShakingList.empty());
    EXPECT_EQ(Loaded(), nullptr);
    EXPECT_EQ(Waiting(), nullptr);
    EXPECT_EQ(ctr->_bubbleBoard.Get(), nullptr);
    EXPECT_TRUE(ctr->BubbleParent()->children().empty()) << "every launcher and flying bubble is gone";
    EXPECT_EQ(panel->Count(MsgName::MSG_CHANGEPROP), changes + 1);
    engine.StepFrames(2);

    // The next level, down to its last shot and without launcher bubbles, has no chance left.
    ctr->Play();
    FinishEntry();
    panel->entryAction();
    engine.StepFrames(3);
    // Checked with a filled launcher first, so that the false result below comes from the changes
    // made in between.
    EXPECT_TRUE(ctr->HasAnyChance());
    Bubble* loaded = Loaded();
    // Both slots are emptied before the bubble is destroyed, so that neither refers to it
    // afterwards.
    ctr->_waitingBubble = nullptr;
    ctr->_loadedBubble = nullptr;
    loaded->Destroy();
    // With no shots and nothing in either slot, no further shot is possible and the level counts
    // as lost.
    GlobalData::Instance().SetRemainBubbleShoot(0);
    EXPECT_FALSE(ctr->HasAnyChance());
}

TEST_F(GamePlayCtrTest, ListenersOfALevelAreDroppedWhenTheNextOneStarts) {
    StartAndFill();
    Listen();
    ctr->Restart();
    ctr->Play();
    EXPECT_EQ(shootStatuses, (std::vector<ShootStatus>{ShootStatus::None}))
        << "called once with None while the level resets, then never again";
    FinishEntry();
    panel->entryAction();
    engine.StepFrames(3);
    // The second level has gone through its own status changes by now, so a listener left over
    // from the first would have added to the list.
    EXPECT_EQ(shootStatuses.size(), 1u);
}

// A row holds the play index, the interval from the remote configuration and the expected outcome.
struct InterCase {
    int playInterIndex;
    int showInterIndex;
    bool shown;
};

TEST_F(GamePlayCtrTest, ThePreLevelInterstitialFollowsTheRemoteIndexRule) {
    int shown = 0;
    int clouds = 0;
    GamePlayCtr::Services services;
    services.ShowInter = [&](GamePlayCtr::InterPlace place, std::function<void(bool)> done) {
        EXPECT_EQ(place, GamePlayCtr::InterPlace::StartLevel);
        ++shown;
        // Answers within the call, so both counters can be read as soon as ShowInter returns.
        done(true);
    };
    services.OpenCloud = [&] { ++clouds; };
    GamePlayCtr::SetServices(services);
    CommConfigBean config;
    config.inter_Timing = false;
    for (const InterCase c :
         {InterCase{1, 1, false}, InterCase{2, 1, true}, InterCase{3, 2, false}, InterCase{4, 2, true},
          InterCase{1, -1, false}, InterCase{3, -1, true}, InterCase{5, 0, false}}) {
        config.showInterIndex = c.showInterIndex;
        DataManager::SetCommConfig(config);
        GlobalData::PlayInterIndex = c.playInterIndex;
        // Set again for each row, so that no row depends on what the one before left behind.
        GlobalData::IsShowInter = true;
        shown = clouds = 0;
        ctr->ShowInter();
        EXPECT_EQ(shown, c.shown ? 1 : 0) << c.playInterIndex << " mod " << c.showInterIndex;
        EXPECT_EQ(clouds, 1) << "the cloud opens in every case";
    }
    // Without an ad layer there is no interstitial; the cloud still opens.
    GamePlayCtr::Services cloudOnly;
    cloudOnly.OpenCloud = [&] { ++clouds; };
    GamePlayCtr::SetServices(cloudOnly);
    // Index 2 with interval 1 is a pair that showed an interstitial above, so only the absent hook
    // explains why none comes here.
    GlobalData::PlayInterIndex = 2;
    config.showInterIndex = 1;
    DataManager::SetCommConfig(config);
    clouds = 0;
    ctr->ShowInter();
    EXPECT_EQ(clouds, 1);
    // Index and configuration are static, so they are put back for the tests that follow.
    GlobalData::PlayInterIndex = 1;
    const CommConfigBean defaults;
    DataManager::SetCommConfig(defaults);
}

}  // namespace

namespace {

// Adds prop shots to the fixture. These tests call ShootBubble directly instead of playing a
// gesture, so they set the shot status themselves where an earlier shot has changed it.
class GamePlayCtrShotTest : public GamePlayCtrTest {
  protected:
    // A prop bubble of the id on the launcher, the loaded bubble hidden behind it.
    Bubble* LoadProp(int id) {
        Bubble* prop =
            BubbleFactory::CreateBubble(id, ctr->BubbleParent(), {}, {}, GlobalData::Bubble_Diameter);
        prop->component->SetBubbleColor(id, false, 0, true);
        prop->transform().SetPosition(kLauncher);
        ctr->SetPropBubble(prop);
        Loaded()->gameObject().SetActive(false);
        return prop;
    }
};

// Pointers to the static counter and to the stock functions let one loop run the same checks for
// each prop.
struct PropCase {
    int id;
    ShootType type;
    int* freeCharge;  // null: the prop has none
    int (*stock)();
    void (*setStock)(int);
    bool chargeResetsCombo;
};

TEST_F(GamePlayCtrShotTest, APropShotUsesAFreeChargeBeforeTheStockAndSetsItsShotType) {
    const PropCase cases[] = {
        {GlobalData::PropBomb, ShootType::Boom, &GlobalData::bombCount, DataManager::GetBomb,
         DataManager::SetBomb, false},
        {GlobalData::PropLight, ShootType::Light, nullptr, DataManager::GetLight, DataManager::SetLight,
         false},
        {GlobalData::PropRainbow, ShootType::Rainbow, nullptr, DataManager::GetRainbow,
         DataManager::SetRainbow, false},
        {GlobalData::PropFire, ShootType::Fire, &GlobalData::fireCount, DataManager::GetFire,
         DataManager::SetFire, true},
        {GlobalData::PropFrozen, ShootType::Frozen, &GlobalData::frozenCount, DataManager::GetFrozen,
         DataManager::SetFrozen, true},
        {GlobalData::PropClock, ShootType::Clock, &GlobalData::clockCount, DataManager::GetClock,
         DataManager::SetClock, true},
    };
    StartAndFill();
    for (const PropCase& c : cases) {
        for (const bool charged : {true, false}) {
            // Four props have a free charge and run twice, two have none and run only from the
            // stock, which makes ten shots.
            if (charged && !c.freeCharge) continue;
            SCOPED_TRACE(std::to_string(c.id) + (charged ? " with a free charge" : " from the stock"));
            // Two in stock tell the sources apart: a free charge leaves 2, a shot from the stock
            // leaves 1.
            c.setStock(2);
            if (c.freeCharge) *c.freeCharge = charged ? 1 : 0;
            GlobalData::ComboCount = 5;
            const int props = panel->Count(MsgName::MSG_GAME_PROP);
            Bubble* prop = LoadProp(c.id);
            Bubble* loaded = Loaded();
            // The shot of the round before left its own status behind, so the launcher is made
            // ready by hand.
            ctr->SetCurrentShootStatus(ShootStatus::Idle);
            ctr->ShootBubble({0, 0, 0}, false);
            EXPECT_EQ(ctr->CurrentShootType(), c.type);
            EXPECT_EQ(c.stock(), charged ? 2 : 1);
            if (c.freeCharge) {
                EXPECT_EQ(*c.freeCharge, 0);
            }
            // The combo falls from 5 to 0 only if a free charge was used and the prop is one that
            // resets it; a shot from the stock keeps it at 5.
            EXPECT_EQ(GlobalData::ComboCount, charged && c.chargeResetsCombo ? 0 : 5);
            EXPECT_EQ(panel->Count(MsgName::MSG_GAME_PROP), props + 1);
            EXPECT_EQ(ctr->GetPropBubble(), nullptr);
            EXPECT_EQ(ctr->_flyingBubbles.back(), prop);
            EXPECT_EQ(Loaded(), loaded) << "shots are left: the loaded bubble waits behind the prop";
            // The list is emptied before the prop is destroyed, so it holds no dead entry in the
            // next round.
            ctr->_flyingBubbles.clear();
            prop->Destroy();
        }
    }
    EXPECT_EQ(CommHttpManager::GetUserInfo().lockFire, 1) << "the first fire shot unlocks the fire prop";
}

TEST_F(GamePlayCtrShotTest, APropFiredAsTheLastShotTakesTheHiddenLoadedBubbleWithIt) {
    StartAndFill();
    // The prop uses up this last shot. The loaded bubble hidden behind it could never be fired, so
    // it leaves the slot as well, unlike in the test above where shots remain.
    GlobalData::Instance().SetRemainBubbleShoot(1);
    LoadProp(GlobalData::PropBomb);
    Bubble* loaded = Loaded();
    ctr->ShootBubble({0, 0, 0}, false);
    EXPECT_EQ(Loaded(), nullptr);
    EXPECT_FALSE(loaded->gameObject().activeInHierarchy()) << "back in its pool";
}

// Whether an event of that name was sent to the analytics or the attribution service.
bool Sent(const std::vector<platform::Json>& journal, const std::string& call, const std::string& name) {
    return std::any_of(journal.begin(), journal.end(), [&](const platform::Json& entry) {
        // A missing field reads as an empty text, so entries of another shape simply do not match.
        return entry.value("call", "") == call && entry.value("name", "") == name;
    });
}

TEST_F(GamePlayCtrShotTest, TheShotThatLeavesTenShowsTheAddStepsHintOncePerLevel) {
    TgaManager::Init();
    StartAndFill();
    GlobalData& global = GlobalData::Instance();
    const auto fire = [&] {
        ctr->SetCurrentShootStatus(ShootStatus::Idle);
        // Puts the waiting bubble straight into the launcher slot, which gives each shot something
        // to fire without frames for a refill.
        ctr->_loadedBubble = ctr->_waitingBubble.Get();
        ctr->ShootBubble({0, 0, 0}, false);
    };
    global.SetRemainBubbleShoot(11);
    fire();
    EXPECT_EQ(global.RemainBubbleShoot(), 10);
    // The first of the two messages came with the start of the level and hid the hint; the second
    // shows it.
    EXPECT_EQ(panel->Count(MsgName::MSG_SHOW_NOSTEP), 2);
    EXPECT_TRUE(panel->LastFlag(MsgName::MSG_SHOW_NOSTEP));
    EXPECT_TRUE(Sent(platform::AnalyticsService::Current().Journal(), "track", "bubbles_left"));
    EXPECT_FALSE(Sent(platform::AttributionService::Current().Journal(), "event", "bubbles_left"))
        << "the hint's report goes to the analytics service alone";
    global.SetRemainBubbleShoot(11);  // shots bought
    // The count goes from 11 to 10 a second time, which must not bring the hint up again.
    fire();
    EXPECT_EQ(panel->Count(MsgName::MSG_SHOW_NOSTEP), 2) << "not again while the hint is up";
}

TEST_F(GamePlayCtrShotTest, ATutorialAimsTheLineWhileThePointerRestsAndItsShotLandsInTheGhostsCell) {
    bool guideUp = false;
    GamePlayCtr::Services services;
    // Both hooks share one flag, so when the controller opens the guide it also sees the guide as
    // up and ignores the pointer.
    services.IsGuideUp = [&] { return guideUp; };
    services.SetGuideDialogShow = [&](bool up) { guideUp = up; };
    GamePlayCtr::SetServices(services);
    StartAndFill();
    ctr->GuideShootArrowMoved(80);
    EXPECT_TRUE(guideUp);
    engine.StepSeconds(0.3);
    ASSERT_TRUE(ctr->_shootArrow->gameObject().activeSelf()) << "the aim-line step keeps drawing it";
    Bubble* ghost = ctr->_shootNullBubble.Get();
    ASSERT_TRUE(ghost->gameObject().activeSelf());

    // The pointer is off while the tutorial's dialog is up.
    script->Tap(Screen({0, -1, 0}));
    Play();
    EXPECT_EQ(ctr->CurrentShootStatus(), ShootStatus::Idle);

    // A value that no landing cell has, so the coordinates checked below must have been written by
    // the shot.
    ctr->flyEndCoordinate = {-1, -1};
    ctr->ShootBubble({1, 0, 0}, true);
    EXPECT_EQ(ctr->CurrentShootStatus(), ShootStatus::Flying);
    EXPECT_EQ(ctr->flyEndCoordinate.x, static_cast<float>(ghost->_positionX));
    EXPECT_EQ(ctr->flyEndCoordinate.y, static_cast<float>(ghost->_positionY));
    EXPECT_EQ(ctr->flyEndPos, ghost->transform().localPosition());
    EXPECT_FALSE(ctr->_shootArrow->gameObject().activeSelf());
    ctr->GuideShootStopMoved();
    EXPECT_FALSE(guideUp);
}

TEST_F(GamePlayCtrTest, ADailyStageWaitsFourSecondsAfterTheHandOverAndARestartCancelsTheWait) {
    int pauses = 0;
    int recovers = 0;
    GamePlayCtr::Services services;
    services.PauseGame = [&] {
        ++pauses;
        // The hook sets the status itself, as the controller leaves pausing and resuming to these
        // services.
        ctr->SetCurrentStatus(GameStatus::gamePaused);
    };
    services.RecoverGame = [&] {
        ++recovers;
        ctr->SetCurrentStatus(GameStatus::gameStarted);
    };
    services.DailyChallengeTime = [] { return 12.0f; };
    GamePlayCtr::SetServices(services);
    DataManager::SetIsShowChallengeGuide(true);  // the guide was seen
    Start(true);
    EXPECT_FLOAT_EQ(ctr->challengeIntervalTime, 12);
    FinishEntry();
    bool entered = false;
    ctr->ShowChallengeGuide([&] { entered = true; });
    EXPECT_TRUE(entered) << "no guide: play goes on at once";
    panel->entryAction();
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(ctr->CurrentStatus(), GameStatus::gamePaused);
    // The wait is still running at 3.9 seconds and over at 4.1, which brackets the four seconds
    // from both sides.
    engine.StepSeconds(3.9);
    EXPECT_EQ(recovers, 0);
    EXPECT_EQ(Loaded(), nullptr) << "paused: the launcher waits";
    engine.StepSeconds(0.2);
    EXPECT_EQ(recovers, 1);

    ctr->Restart();
    ctr->Play();
    FinishEntry();
    panel->entryAction();
    // This restart comes during the new wait. Five seconds are more than the wait needs, so a
    // timer that survived would raise the count to 2.
    ctr->Restart();
    engine.StepSeconds(5);
    EXPECT_EQ(recovers, 1) << "the torn-down stage's wait ends with it";
}

TEST_F(GamePlayCtrTest, ADailyStageReportsItsStartWithTheStageNotTheLevel) {
    // Captures from the start, so that the report sent while the stage starts is in the log.
    platform::LogCapture log;
    TgaManager::Init();
    platform::AnalyticsService::Current().EnableLog(true);
    FlowServices flow;
    flow.curChallengeLevel = [] { return 3; };
    FlowServices::Set(flow);
    const int level = GlobalData::CurrentLevel;
    // The level differs clearly from stage 3, so a report that used the wrong number would show
    // 334.
    GlobalData::CurrentLevel = 334;
    Start(true);
    // The report goes out during Start, so the static level can be put back before the events are
    // read.
    GlobalData::CurrentLevel = level;
    FlowServices::Set({});
    const auto events = TrackedEvents(log);
    const auto start = std::find_if(events.begin(), events.end(),
                                    [](const auto& event) { return event.first == "daily_battle_start"; });
    ASSERT_NE(start, events.end());
    EXPECT_EQ(start->second["game_level"], 3);
    // The first-start flag was still set when the report was made and is cleared by then, so a
    // later stage start would not count as the first.
    EXPECT_EQ(start->second["game_first"], true);
    EXPECT_FALSE(DataManager::IsFirstChallengeStart());
}

}  // namespace
