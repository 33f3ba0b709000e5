/*
 * Tests how the board moves: its entry, its settling after a shot, the timed descent of the daily
 * challenge, and the props that freeze or lift it. A fake game controller holds the status that
 * decides which movement runs and counts what the board asks of it, while a listener keeps the
 * messages sent. Most tests build a few rows, set the board's height, choose a status and step the
 * engine. Heights are mostly checked at the lowest row, which lies 0.4 below the board's own
 * height for each row under row 0.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../FakeGamePlayCtr.h"
#include "../bubble/BubbleFixture.h"
#include "board/GameSetting.h"
#include "board/MapData.h"
#include "board/aim/ArrowController.h"
#include "board/grid/BubbleBoard.h"
#include "framework/core/DebugUtils.h"
#include "framework/core/IMsgReceiver.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"

namespace {

// Slack for heights that are reached by adding many small float moves.
constexpr float kTolerance = 1e-4f;

// Keeps the arguments of every message of the names it listens to.
class Listener : public platform::Component, public IMsgReceiver {
  public:
    std::vector<std::pair<std::string, VoidDelegate::Params>> heard;

    void Listen(std::string_view name) {
        // The handler keeps its own copy of the name, since a string_view does not own its text
        // and the handler outlives this call.
        MsgDispatcher::RegisterMsg(this, name, [this, name = std::string(name)](const auto& params) {
            heard.emplace_back(name, params);
        });
    }
    int Count(std::string_view name) const {
        int n = 0;
        for (const auto& [heardName, params] : heard) n += heardName == name ? 1 : 0;
        return n;
    }
};

class BoardMovementTest : public ::testing::Test, public BubbleFixture {
  protected:
    FakeGamePlayCtr play;
    BubbleBoard* board = nullptr;
    Listener* listener = nullptr;

    void SetUp() override {
        board = platform::SceneObject::Create("Board")->AddComponent<BubbleBoard>();
        play._bubbleBoard = board;
        listener = platform::SceneObject::Create("Listener")->AddComponent<Listener>();
        for (const std::string_view name :
             {MsgName::MSG_FORT_UPDATE, MsgName::MSG_DAILY_CHALLENGE_PRELOADING,
              MsgName::MSG_SHOW_STEP_REMAINING, MsgName::MSG_SHOW_CLOCK_EFFECT_UI})
            listener->Listen(name);
    }

    // One bubble in each of the first `rows` rows, down column 0.
    void BuildRows(int rows) {
        auto data = std::make_unique<MapData>();
        // Rows count downwards from 0, so row r has y = -r. The types run from 1 to 6 and then
        // start again, so no two neighbouring rows share one.
        for (int r = 0; r < rows; ++r) data->BubbleData.push_back({0, -r, 1 + r % 6, 0});
        board->SetMapData(std::move(data));
        board->UpdateLoadingMap();
    }
    float BoardY() const { return board->transform().position().y; }
    void SetBoardY(float y) { board->transform().SetPosition({0, y, 0}); }
    // Uses the lowest row stored at the last UpdateBoardedBubbles, so it is out of date if bubbles
    // changed since then.
    float LowestRowHeight() const { return BoardY() + 0.4f * static_cast<float>(board->lowestBubbleY); }
    // Puts the board so that its lowest row lies at `height`.
    void PlaceLowestRowAt(float height) {
        // Must come first, because the shift is worked out from lowestBubbleY. With three rows and
        // height 1, the board goes to 1 + 0.8 = 1.8.
        board->UpdateBoardedBubbles();
        SetBoardY(height - 0.4f * static_cast<float>(board->lowestBubbleY));
    }
    // The interval is the number of seconds between two descent steps. Tests that want no step of
    // their own accord pass 100.
    void StartDaily(float interval) {
        play.IsDailyChallenge = true;
        play.challengeIntervalTime = interval;
        play.SetCurrentStatus(GameStatus::gameStarted);
    }
    // Frames until `done` holds; the frames taken, or -1 after `limit` frames.
    int FramesUntil(const std::function<bool()>& done, int limit = 2000) {
        for (int frame = 1; frame <= limit; ++frame) {
            engine.Step();
            if (done()) return frame;
        }
        return -1;
    }
};

TEST_F(BoardMovementTest, TheLowestBubbleIsTheFirstFoundOfTheLowestRowAndTheBoardsOwnHeightWhenEmpty) {
    SetBoardY(2);
    BuildRows(1);
    board->UpdateBoardedBubbles();
    EXPECT_EQ(board->lowestBubbleY, 0);
    EXPECT_FLOAT_EQ(board->lowestBubblePos, 2) << "row 0 lies at the board's own height";

    BuildRows(3);
    board->CreateNormalBubble(1, -2, 4);
    board->UpdateBoardedBubbles();
    EXPECT_EQ(board->lowestBubbleY, -2);
    // Row -2 lies 2 * 0.4 below the board's height of 2, which gives 1.2.
    EXPECT_NEAR(board->lowestBubblePos, 1.2f, kTolerance);
    EXPECT_FLOAT_EQ(GlobalData::LowestBubblePos, board->lowestBubblePos);
}

TEST_F(BoardMovementTest, AfterAShotTheBoardRestsByItsTopRowUpToEightRowsAndByItsLowestRowFromNine) {
    struct Case {
        int rows;
        float startY;
        float restingBoardY;  // 8 rows: the top row at 3.42; 9 rows: the lowest row at 0.3
    };
    // Each row count starts once above and once below its resting place, so the board must settle
    // in both directions. Nine rows rest at 0.3 + 3.2 = 3.5; by the top row rule they would stop
    // at 3.42, with the lowest row at 0.22.
    for (const Case c :
         {Case{8, 5, 3.42f}, Case{8, 1, 3.42f}, Case{9, 5, 0.3f + 0.4f * 8}, Case{9, 2, 0.3f + 0.4f * 8}}) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows from " << c.startY);
        BuildRows(c.rows);
        SetBoardY(c.startY);
        play.shootEnds = 0;
        play.SetCurrentStatus(GameStatus::gameStarted);
        play.SetCurrentShootStatus(ShootStatus::RefreshBoardPosition);
        // The shot must end only once the board has settled, and later than the first frame, so a
        // jump straight to the goal fails.
        ASSERT_GT(FramesUntil([&] { return play.shootEnds > 0; }, 600), 1) << "moves over frames";
        EXPECT_NEAR(BoardY(), c.restingBoardY, kTolerance);
        play.SetCurrentShootStatus(ShootStatus::Idle);
        // With the status back at Idle, further frames must neither move the board nor end the
        // shot again.
        engine.StepFrames(5);
        EXPECT_EQ(play.shootEnds, 1);
        EXPECT_NEAR(BoardY(), c.restingBoardY, kTolerance) << "at rest outside the settling";
    }
}

TEST_F(BoardMovementTest, TheEntrySlidesUpAndHandsOverAndATapMakesItOneAndAHalfTimesFaster) {
    GameSetting::Ins().BoardEnterGameSpeed = 3;
    ArrowController& arrow = ArrowController::Instance();
    play._shootArrow = &arrow;
    BuildRows(9);
    // Runs one whole entry from height -6 and returns its length in frames. The hurry factor is
    // set on every run, because an entry puts it back to 1.
    auto entryFrames = [&](float hurry) {
        SetBoardY(-6);
        play.SetCurrentStatus(GameStatus::Loading);
        board->_LoadUpAddSpeed = hurry;
        return FramesUntil([&] { return play.CurrentStatus() == GameStatus::Filling; });
    };
    arrow.needUpdateArrowPosition = false;
    const int normal = entryFrames(1);
    // 9.5 / 3 * 60 gives 190 frames. With the factor 1.5 it takes about 127.
    EXPECT_NEAR(normal, (3.5 + 6) / 3 * 60, 2) << "9.5 units at 3 per second";
    EXPECT_TRUE(arrow.needUpdateArrowPosition) << "the aim line follows the board";
    EXPECT_NEAR(BoardY(), 3.5f, kTolerance);
    const int hurried = entryFrames(1.5f);
    EXPECT_NEAR(static_cast<double>(normal) / hurried, 1.5, 0.02);
    EXPECT_FLOAT_EQ(board->_LoadUpAddSpeed, 1) << "the hurry ends with the entry";
    EXPECT_EQ(play.shootEnds, 0) << "the entry ends no shot";

    // The panel runs the continuation once its own entry is over: play starts.
    ASSERT_EQ(listener->Count(MsgName::MSG_FORT_UPDATE), 2);
    const VoidDelegate::Params& fort = listener->heard.back().second;
    ASSERT_EQ(fort.size(), 2u);
    EXPECT_TRUE(std::any_cast<bool>(fort[0]));
    // The second argument must hold exactly a std::function<void()>, since any_cast throws on any
    // other type.
    std::any_cast<std::function<void()>>(fort[1])();
    EXPECT_EQ(play.gameStarts, 1);
    EXPECT_EQ(play.challengeGuides, 0);
}

TEST_F(BoardMovementTest, TheDailyEntryEndsAtOnceAndItsContinuationShowsTheChallengeGuideFirst) {
    BuildRows(3);
    SetBoardY(-6);
    play.IsDailyChallenge = true;
    play.SetCurrentStatus(GameStatus::Loading);
    // A single frame is enough here, while the ordinary entry slides for many.
    engine.Step();
    EXPECT_EQ(play.CurrentStatus(), GameStatus::Filling);
    // With three rows this puts the board itself at 2.24 + 0.8 = 3.04.
    EXPECT_NEAR(LowestRowHeight(), 2.24f, kTolerance);
    const VoidDelegate::Params& fort = listener->heard.back().second;
    // any_cast returns a copy of the continuation. That matters because running it sends another
    // message, which can make heard grow and move the element that fort refers to.
    std::any_cast<std::function<void()>>(fort[1])();
    EXPECT_EQ(listener->Count(MsgName::MSG_DAILY_CHALLENGE_PRELOADING), 1);
    EXPECT_EQ(play.challengeGuides, 1);
    EXPECT_EQ(play.gameStarts, 1);
}

TEST_F(BoardMovementTest, TheShotsLeftAreAnnouncedAtTenAndFiveOnly) {
    BuildRows(3);
    GlobalData::CurrentLevel = 7;
    DebugUtils::SetLogSwitch([] { return true; });
    play.SetCurrentStatus(GameStatus::gameStarted);
    // Takes the neighbours of 10 and 5 as well, so a comparison by range instead of by exact value
    // would fail.
    for (const int left : {11, 10, 9, 6, 5, 4}) {
        SCOPED_TRACE(left);
        GlobalData::Instance().SetRemainBubbleShoot(left);
        // Cleared on every pass, so the count and the first entry belong to this number of shots
        // alone.
        listener->heard.clear();
        platform::LogCapture log;
        board->CheckerboardComplete();
        const bool announced = left == 10 || left == 5;
        ASSERT_EQ(listener->Count(MsgName::MSG_SHOW_STEP_REMAINING), announced ? 1 : 0);
        if (announced) {
            EXPECT_EQ(std::any_cast<int>(listener->heard[0].second.at(0)), left);
        }
        EXPECT_EQ(log.Contains("bubbles_left" + std::to_string(left) + "----[game_level, 7]"), announced);
    }
    // All six calls end their shot, whether or not the number was announced.
    EXPECT_EQ(play.shootEnds, 6);
    // The switch is static and would otherwise stay on for the tests that follow.
    DebugUtils::SetLogSwitch({});

    play.SetCurrentStatus(GameStatus::gameEnded);
    GlobalData::Instance().SetRemainBubbleShoot(10);
    board->CheckerboardComplete();
    EXPECT_EQ(play.shootEnds, 6) << "only a level in play ends its shot";
}

TEST_F(BoardMovementTest, TheArrivalWatchRunsOnlyWhileShotsCanArrive) {
    BuildRows(3);
    PlaceLowestRowAt(1);
    struct Case {
        bool daily;
        GameStatus status;
        ShootStatus shot;
        bool seated;
    };
    // The watch needs a level in play, and on top of that either a flying shot or the daily
    // challenge. A paused level stops it in both modes.
    for (const Case c : {Case{false, GameStatus::gameStarted, ShootStatus::Flying, true},
                         Case{false, GameStatus::gameStarted, ShootStatus::Idle, false},
                         Case{false, GameStatus::gamePaused, ShootStatus::Flying, false},
                         Case{true, GameStatus::gameStarted, ShootStatus::Idle, true},
                         Case{true, GameStatus::gamePaused, ShootStatus::Idle, false}}) {
        SCOPED_TRACE(testing::Message()
                     << c.daily << " " << static_cast<int>(c.status) << " " << static_cast<int>(c.shot));
        play.IsDailyChallenge = c.daily;
        play.challengeIntervalTime = 100;
        play.SetCurrentStatus(c.status);
        play.SetCurrentShootStatus(c.shot);
        // A shot that has reached its landing point: the watch seats it.
        Bubble* shot = Make(1);
        // Both flags together make the shot look as if its flight is over, so no real flight has
        // to be run.
        shot->isMoving = true;
        shot->isMoveOver = true;
        play._flyingBubbles = {shot};
        play.flyEndCoordinate = {0, -3};
        engine.StepFrames(3);
        // A shot leaves the flying list when it is seated, so an empty list shows that the watch
        // ran.
        EXPECT_EQ(play._flyingBubbles.empty(), c.seated);
        play._flyingBubbles.clear();
        // A shot that was not seated belongs to nobody once the list is cleared, so the test
        // removes it itself.
        if (!c.seated) platform::Destroy(&shot->gameObject());
    }
}

TEST_F(BoardMovementTest, TheDailyDescentCountsWholeSecondsAndStepsDownByAStepInItsTween) {
    BuildRows(3);
    PlaceLowestRowAt(1);
    StartDaily(10);
    engine.StepSeconds(3.5);
    // Only three whole seconds have passed after 3.5 s, so the count is 10 - 3 = 7 and not 6.5.
    EXPECT_FLOAT_EQ(board->_countTimeChallenge, 7);
    EXPECT_NEAR(LowestRowHeight(), 1, kTolerance);

    const float before = BoardY();
    const int frames = FramesUntil([&] { return board->IsDowing; });
    const double started = 3.5 + frames / 60.0;
    EXPECT_GT(started, 10.0);
    // Ten waits with up to two extra frames each add at most 20 frames, or about 0.33 s.
    EXPECT_LT(started, 10.4) << "each second waits a frame or two more";
    EXPECT_GT(FramesUntil([&] { return !board->IsDowing; }), 0.3 * 60);
    // One step lowers the board by exactly one row.
    EXPECT_NEAR(BoardY(), before - 0.4f, kTolerance);
    EXPECT_FLOAT_EQ(board->_countTimeChallenge, 10) << "the next step is a full interval away";
}

TEST_F(BoardMovementTest, ADescentStepLosesTheLevelBelowTheLimitAndTheWarningShowsNearIt) {
    struct Case {
        float from;  // height of the lowest row before the step
        bool lost;
    };
    // The step ends at -0.6, -0.5 and 0.1, and only the first of these loses the level. The middle
    // case starts without a warning and gets one from the step, since -0.5 is under -0.14.
    for (const Case c : {Case{-0.2f, true}, Case{-0.1f, false}, Case{0.5f, false}}) {
        SCOPED_TRACE(c.from);
        play.defeats = play.warnings = play.warningsHidden = 0;
        BuildRows(3);
        PlaceLowestRowAt(c.from);
        StartDaily(100);
        // One frame before the step shows the warning state at the starting height.
        engine.Step();
        EXPECT_EQ(play.warnings, c.from <= -0.14f ? 1 : 0);
        EXPECT_EQ(play.warningsHidden, c.from <= -0.14f ? 0 : 1);
        // Starts the step by hand; with an interval of 100 s the countdown does not start one
        // during the test.
        board->UpdateTimeMoveDownStart();
        engine.StepSeconds(0.3);
        EXPECT_EQ(play.defeats, 0) << "checked when the step completes";
        engine.StepSeconds(0.2);
        EXPECT_NEAR(LowestRowHeight(), c.from - 0.4f, kTolerance);
        EXPECT_EQ(play.defeats, c.lost ? 1 : 0);
        EXPECT_EQ(play.warnings > 0, c.from - 0.4f <= -0.14f);
    }
}

TEST_F(BoardMovementTest, TheClockStopsARunningStepWithoutADefeatAndLiftsTheBoardByTwoFromThere) {
    BuildRows(3);
    // Left alone, the step from here would end at -0.6 and lose the level, so the missing defeat
    // shows that the stopped step never completes.
    PlaceLowestRowAt(-0.2f);
    StartDaily(100);
    engine.Step();
    board->UpdateTimeMoveDownStart();
    engine.StepSeconds(0.2);
    ASSERT_TRUE(board->IsDowing);
    board->ClockSkill();
    EXPECT_FALSE(board->IsDowing);
    EXPECT_EQ(listener->Count(MsgName::MSG_SHOW_CLOCK_EFFECT_UI), 1);
    // The lift is measured from wherever the step was halted, not from where it began or would
    // have ended.
    const float stopped = BoardY();
    engine.StepSeconds(0.25);
    EXPECT_FLOAT_EQ(BoardY(), stopped) << "the lift waits 0.3 s";
    // Reaches 0.55 s after the call: the wait of 0.3 s is over and the lift itself is finished
    // too.
    engine.StepSeconds(0.3);
    EXPECT_NEAR(BoardY(), stopped + 2, kTolerance);
    EXPECT_EQ(play.defeats, 0);
    EXPECT_FALSE(board->IsDowing);
}

TEST_F(BoardMovementTest, ALowestRowAboveTheScreenIsPulledBackUnlessAStepRuns) {
    BuildRows(3);
    StartDaily(100);
    PlaceLowestRowAt(4);
    // Set by hand to stand for a running step, whose movement the correction must not disturb.
    board->IsDowing = true;
    engine.Step();
    EXPECT_NEAR(LowestRowHeight(), 4, kTolerance);
    board->IsDowing = false;
    engine.Step();
    // The board drops by 0.95 in one frame, from 4.8 to 3.85.
    EXPECT_NEAR(LowestRowHeight(), 3.05f, kTolerance);
    engine.Step();
    EXPECT_NEAR(LowestRowHeight(), 3.05f, kTolerance) << "3.05 is on screen";
}

TEST_F(BoardMovementTest, ASecondFrozenPropRestartsTheHoldAndDropsTheFirstCallback) {
    BuildRows(3);
    PlaceLowestRowAt(1);
    // Five seconds is shorter than the hold, so without the freeze a step would be due before the
    // checks below.
    StartDaily(5);
    engine.Step();
    int first = 0;
    int second = 0;
    board->IceSkill([&] { ++first; });
    const float held = board->_countTimeChallenge;
    engine.StepSeconds(4);
    // Replaces the callback but leaves the end of the hold where it was. It comes 4 s in, so the
    // next check is at 9.9 s and still frozen, and the one after at 10.1 s is not.
    board->IceSkill([&] { ++second; });
    engine.StepSeconds(5.9);
    EXPECT_TRUE(board->IsIceSkillTime) << "held until 10 s after the first call";
    EXPECT_FLOAT_EQ(board->_countTimeChallenge, held) << "the countdown stands still";
    EXPECT_FALSE(board->IsDowing);
    engine.StepSeconds(0.2);
    EXPECT_FALSE(board->IsIceSkillTime);
    // Only the callback of the latest call is run when the hold ends.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    engine.StepSeconds(2);
    EXPECT_LT(board->_countTimeChallenge, held) << "the countdown goes on";
}

}  // namespace
