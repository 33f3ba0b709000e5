/*
 * Follows a level from its last shot to the result it hands on, for wins, skipped wins, losses,
 * daily stages and gold levels. The tests set up a board, shots and score, trigger the end by
 * landing a bubble or calling the controller, and step the engine through the delays. Outcomes are
 * read from the panel's messages, the stored profile values and the fixture's records `wins`,
 * `loses` and `buySteps`. After an ordinary win the result waits for an action that the panel
 * runs, so the tests fetch that action from the message and call it themselves.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <optional>
#include <vector>

#include "ShotPlayFixture.h"
#include "board/BoardSource.h"
#include "board/Fraction.h"
#include "framework/core/ProfileMgr.h"
#include "play/FailLevelMgr.h"

namespace {

constexpr double kFrame = 1.0 / 60;

class LevelEndTest : public ShotPlayTest {
  protected:
    // Steps until the level has ended, at most `seconds`; the time it ended.
    double UntilEnded(double seconds = 3) {
        // The limit keeps a level that does not end from hanging the test; callers check the
        // status afterwards.
        const double end = Now() + seconds;
        while (Now() < end && ctr->CurrentStatus() != GameStatus::gameEnded) engine.Step();
        return Now();
    }
    // The action the panel runs once its victory effect has played.
    std::function<void()> VictoryEffectAction() const {
        // Searches from the newest message back, so an earlier effect is not picked up. The
        // message must have two arguments, as the second one is the action.
        for (auto it = panel->messages.rbegin(); it != panel->messages.rend(); ++it) {
            if (it->name == MsgName::MSG_JS_EFFECT && it->args.size() == 2)
                return std::any_cast<std::function<void()>>(it->args[1]);
        }
        return {};
    }
    // Counts the messages of this name whose first argument equals `flag`; that argument must be a
    // bool, or the cast throws.
    int Flagged(std::string_view name, bool flag) const {
        int n = 0;
        for (const auto& m : panel->messages) n += m.name == name && std::any_cast<bool>(m.args[0]) == flag;
        return n;
    }
};

TEST_F(LevelEndTest, AClearedBoardIsWonTheShotsLeftFlyUpAndScoreAndTheResultIsStoredAndHandedOn) {
    SetPopDelay(false);
    std::vector<CellRecord> records;
    Row(records, 0, 0, 2, 1);
    records.push_back({8, 0, 17, 0});  // a metal blocker need not go for a win
    StartOn(records);
    GlobalData::StarTargets = {100, 500, 2000};
    GlobalData& global = GlobalData::Instance();
    global.SetRemainBubbleShoot(3);
    // Marked as failed beforehand, so that the win has to clear the mark.
    FailLevelMgr::Instance().SetFail(1);

    // The landed bubble completes a group of three with the row, and the blocker is the one left
    // to drop, which gives the two parts of `popped`.
    Land(1, 3, 0);
    const double won = UntilEnded();
    ASSERT_EQ(ctr->CurrentStatus(), GameStatus::gameEnded);
    EXPECT_TRUE(GlobalData::isSuccess);
    EXPECT_FALSE(FailLevelMgr::Instance().CheckLevelFail(1));
    EXPECT_EQ(Flagged(MsgName::MSG_SHOW_SKIP, true), 1);
    EXPECT_EQ(ctr->_loadedBubble.Get(), nullptr);
    EXPECT_EQ(ctr->_waitingBubble.Get(), nullptr);
    // The pops, then the fall of what the board still holds.
    const int popped = Fraction::GetFraction(KillWay::ordinary, 3) + Fraction::GetFraction(KillWay::drop, 1);
    EXPECT_EQ(GlobalData::CurrentScore, popped);

    // A late second check (the drop routine of a shot) and a second announcement change nothing.
    ctr->UpdateWinLose();
    ctr->AnnounceVictory();
    EXPECT_EQ(Flagged(MsgName::MSG_SHOW_SKIP, true), 1);

    // Waits until 1.1 s after the win however much time has already gone by; the extra frame
    // covers rounding to whole steps.
    engine.StepSeconds(1.1 - (Now() - won) + kFrame);
    EXPECT_EQ(panel->Count(MsgName::MSG_SPIT_FIREWORK), 1);
    EXPECT_EQ(global.RemainBubbleShoot(), 3) << "the shots wait 1.5 s";
    EXPECT_EQ(Flagged(MsgName::MSG_SHOWSHOOTEFFECT, true), 0);
    engine.StepSeconds(1.5 - (Now() - won) + kFrame);
    EXPECT_EQ(Flagged(MsgName::MSG_SHOWSHOOTEFFECT, true), 1);
    EXPECT_LT(global.RemainBubbleShoot(), 3);
    // Each shot adds its part: 450 for three shots, 150 each.
    const int part = Fraction::GetFraction(KillWay::steps, 3) / 3;
    EXPECT_EQ(GlobalData::CurrentScore, popped + part * (3 - global.RemainBubbleShoot()));
    // One shot a frame or up to 0.05 s apart; the skip button goes once they are all gone.
    while (Flagged(MsgName::MSG_SHOW_SKIP, false) == 0 && Now() - won < 2) engine.Step();
    const double shotsOver = Now();
    // With three shots the limit is 1.5 + 3 × 0.067 + 0.017, about 1.72 s after the win.
    EXPECT_LE(shotsOver - won, 1.5 + 3 * (0.05 + kFrame) + kFrame);
    EXPECT_EQ(global.RemainBubbleShoot(), 0);
    EXPECT_EQ(GlobalData::CurrentScore, popped + 3 * part);

    engine.StepSeconds(0.9);
    EXPECT_NE(ctr->_bubbleBoard.Get(), nullptr) << "the board stays a second longer";
    EXPECT_EQ(panel->Count(MsgName::MSG_JS_EFFECT), 0);
    // Measured from the moment the shots ran out, not from the win, as the time the shots take
    // varies.
    engine.StepSeconds(1.0 - (Now() - shotsOver) + 2 * kFrame);
    EXPECT_EQ(ctr->_bubbleBoard.Get(), nullptr);
    ASSERT_EQ(panel->Count(MsgName::MSG_JS_EFFECT), 1);
    EXPECT_TRUE(panel->LastFlag(MsgName::MSG_JS_EFFECT));
    EXPECT_EQ(ProfileMgr::GetInt("LevelHighScore-1"), popped + 3 * part);
    // The final score lies between the second target, 500, and the third, 2000, which makes two
    // stars.
    EXPECT_EQ(ProfileMgr::GetInt("LevelStar-1"), 2);
    EXPECT_TRUE(ProfileMgr::GetBoolean("LevelUnlocked-2", false));
    EXPECT_TRUE(std::ranges::find(tasks, std::tuple{TaskKind::Star, 2, -1}) != tasks.end());

    EXPECT_TRUE(wins.empty()) << "the level flow waits for the panel's effect";
    const auto action = VictoryEffectAction();
    ASSERT_TRUE(action);
    action();
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_EQ(wins[0].result.level, 1);
    EXPECT_EQ(wins[0].result.star, 2);
    EXPECT_EQ(wins[0].result.score, popped + 3 * part);
    // A check after the result was handed on must not hand it on again.
    ctr->UpdateWinLose();
    engine.StepSeconds(3);
    EXPECT_EQ(wins.size(), 1u);
}

TEST_F(LevelEndTest, SkippingScoresTheShotsLeftAtOnceAndHandsOnTwoFramesAfterTheEnd) {
    std::vector<CellRecord> records{{0, 0, 2, 0}};
    StartOn(records);
    GlobalData& global = GlobalData::Instance();
    global.SetRemainBubbleShoot(4);
    ctr->AnnounceVictory();
    const double won = Now();
    // Set after the win was announced, as when the player taps skip during the celebration.
    GlobalData::isSkip = true;
    const int dropped = Fraction::GetFraction(KillWay::drop, 1);
    EXPECT_EQ(GlobalData::CurrentScore, dropped) << "the board's bubbles fall and score";
    while (ctr->_bubbleBoard && Now() - won < 3) engine.Step();
    EXPECT_NEAR(Now() - won, 1.5, 2 * kFrame) << "no second's wait after the shots";
    EXPECT_EQ(global.RemainBubbleShoot(), 0);
    // Each shot scores a whole-number quarter of the total, so the division comes first: a
    // remainder is dropped and not added at the end.
    EXPECT_EQ(GlobalData::CurrentScore, dropped + Fraction::GetFraction(KillWay::steps, 4) / 4 * 4);
    engine.Step();
    EXPECT_TRUE(wins.empty());
    engine.Step();
    ASSERT_EQ(wins.size(), 1u) << "two frames later";
    // The panel's effect is left out when skipping, so the result does not wait for an action from
    // it.
    EXPECT_EQ(panel->Count(MsgName::MSG_JS_EFFECT), 0);
    EXPECT_EQ(Flagged(MsgName::MSG_SHOW_SKIP, false), 0);
}

struct StarCase {
    int score;
    int level;
    bool daily;
    int storedScore;  // best so far, 0 for none
    int storedStars;
    int stars;
    // The level in the result handed on, which for a daily stage is not the level played.
    int resultLevel;
};

TEST_F(LevelEndTest, StarsFollowTheTargetsTheBestsNeverDecreaseAndTheLastLevelUnlocksNothing) {
    const StarCase cases[] = {
        {2000, 1, false, 0, 0, 3, 1},     // exactly the third target
        {40, 2, false, 0, 0, 1, 2},       // below even the first target
        {600, 3, false, 9999, 3, 2, 3},   // a better score and more stars stored
        {600, 120, false, 0, 0, 2, 120},  // the last level
        {600, 7, true, 0, 0, 2, 1},       // a daily stage reports level 1
    };
    for (const StarCase& c : cases) {
        SCOPED_TRACE("score " + std::to_string(c.score) + " level " + std::to_string(c.level));
        // An empty board and, below, no shots left add nothing to the score, so the stars are
        // judged on exactly the score of the case.
        StartOn({});
        GlobalData::StarTargets = {100, 500, 2000};
        GlobalData::CurrentLevel = c.level;
        ctr->IsDailyChallenge = c.daily;
        const std::string n = std::to_string(c.level);
        // A stored value of 0 leaves the key unwritten, so those cases also cover a level without
        // an earlier best.
        if (c.storedScore > 0) ProfileMgr::SaveInt("LevelHighScore-" + n, c.storedScore);
        if (c.storedStars > 0) ProfileMgr::SaveInt("LevelStar-" + n, c.storedStars);
        GlobalData::Instance().SetRemainBubbleShoot(0);
        GlobalData::SetScore(c.score, true);
        ctr->AnnounceVictory();
        GlobalData::isSkip = true;
        engine.StepSeconds(2);
        ASSERT_FALSE(wins.empty());
        EXPECT_EQ(wins.back().result.star, c.stars);
        EXPECT_EQ(wins.back().result.level, c.resultLevel);
        // The stored best is the larger of the two. In the third case 600 points with two stars
        // must leave 9999 and three stars in place, while the result still reports two.
        EXPECT_EQ(ProfileMgr::GetInt("LevelHighScore-" + n), std::max(c.score, c.storedScore));
        EXPECT_EQ(ProfileMgr::GetInt("LevelStar-" + n), std::max(c.stars, c.storedStars));
        // -1 is the default given for a key that does not exist, so after level 120 nothing may
        // have been written for 121.
        EXPECT_EQ(ProfileMgr::GetInt("LevelUnlocked-" + std::to_string(c.level + 1), -1),
                  c.level < 120 ? 1 : -1);
        ctr->IsDailyChallenge = false;
        GlobalData::CurrentLevel = 1;
    }
}

TEST_F(LevelEndTest, OutOfShotsWithNothingInFlightTheLevelIsLostAndTheContinueOfferFollows) {
    std::vector<CellRecord> records{{0, 0, 2, 0}, {10, 0, 3, 0}};
    StartOn(records);
    GlobalData& global = GlobalData::Instance();
    // Chances left: a shot, or a bubble still flying.
    EmptyLauncher();
    global.SetRemainBubbleShoot(1);
    ctr->UpdateWinLose();
    Bubble* flying = BubbleFactory::CreateBubble(1, ctr->BubbleParent(), {}, {}, GlobalData::Bubble_Diameter);
    ctr->_flyingBubbles.push_back(flying);
    global.SetRemainBubbleShoot(0);
    ctr->UpdateWinLose();
    EXPECT_EQ(ctr->CurrentStatus(), GameStatus::gameStarted);
    // Taken off the list before it is destroyed, so the controller keeps no pointer to a dead
    // bubble.
    ctr->_flyingBubbles.clear();
    flying->Destroy();

    // The last shot lands and pops nothing.
    Land(1, 5, 0);
    EXPECT_EQ(ctr->CurrentStatus(), GameStatus::gameEnded);
    EXPECT_FALSE(panel->LastFlag(MsgName::MSG_SHOW_NOSTEP));
    // 0.45 s and then 0.55 s bracket the half second between the defeat and the offer.
    engine.StepSeconds(0.45);
    EXPECT_TRUE(buySteps.empty());
    engine.StepSeconds(0.1);
    ASSERT_EQ(buySteps, (std::vector<std::pair<bool, int>>{{true, 1}}));
    EXPECT_EQ(loses, 0);
    ctr->AnnounceDefeated();
    engine.StepSeconds(1);
    EXPECT_EQ(buySteps.size(), 1u) << "the level ended once";

    // Shots bought: the flow pauses for its offer and resumes play; the next defeat counts two.
    ctr->SetCurrentStatus(GameStatus::gamePaused);
    ctr->SetCurrentStatus(GameStatus::gameStarted);
    ctr->UpdateWinLose();
    engine.StepSeconds(0.6);
    EXPECT_EQ(buySteps.back(), (std::pair<bool, int>{true, 2}));
}

TEST_F(LevelEndTest, ALostDailyStageGoesStraightToTheLossAndAGoldLevelCannotBeLost) {
    std::vector<CellRecord> records{{0, 0, 2, 0}, {10, 0, 3, 0}};
    StartOn(records);
    EmptyLauncher();
    GlobalData::Instance().SetRemainBubbleShoot(0);
    ctr->IsDailyChallenge = true;
    ctr->AnnounceDefeated();
    // The same delay as for the continue offer, but it ends in the loss itself.
    engine.StepSeconds(0.55);
    EXPECT_EQ(loses, 1);
    EXPECT_TRUE(buySteps.empty());
    ctr->IsDailyChallenge = false;

    std::vector<int> finishes;
    std::vector<std::tuple<int, int, int>> goldResults;
    GamePlayCtr::Services services;
    // The new set of services replaces the fixture's, so GameWin has to be recorded again here for
    // `wins` to fill.
    services.GameWin = [this](const LevelNetInfo& r, int d, int p) { wins.push_back({r, d, p}); };
    services.SetGoldFinishType = [&](int type) { finishes.push_back(type); };
    services.SetGoldResults = [&](int balls, int shots, int lines) {
        goldResults.emplace_back(balls, shots, lines);
    };
    GamePlayCtr::SetServices(services);
    BoardSource gold = BoardSource::Current();
    gold.IsChallengedGoldLevel = [] { return true; };
    BoardSource::Set(gold);
    StartOn(records);
    EmptyLauncher();
    GlobalData::Instance().SetRemainBubbleShoot(0);
    GlobalData::MeetLineTrue = 2;
    // Skipping hands the result on without the panel's action, so stepping the engine is enough to
    // reach it.
    GlobalData::isSkip = true;
    ctr->UpdateWinLose();
    EXPECT_EQ(ctr->CurrentStatus(), GameStatus::gameEnded);
    EXPECT_EQ(finishes, (std::vector<int>{2})) << "out of chances with bubbles left";
    // Two bubbles left on the board, no shots left, and the 2 from MeetLineTrue.
    EXPECT_EQ(goldResults, (std::vector<std::tuple<int, int, int>>{{2, 0, 2}}));
    engine.StepSeconds(2);
    ASSERT_EQ(wins.size(), 1u);
    // Running out of chances in a gold level still ends as a win with three stars.
    EXPECT_EQ(wins[0].result.star, 3);
    EXPECT_EQ(ProfileMgr::GetInt("LevelStar-1", -1), -1) << "a gold level stores no stars";
    EXPECT_EQ(ProfileMgr::GetInt("LevelHighScore-1", -1), -1);

    StartOn({});
    ctr->UpdateWinLose();
    EXPECT_EQ(finishes, (std::vector<int>{2, 1})) << "a cleared board";
    BoardSource::Set({});
}

TEST_F(LevelEndTest, AGoldLevelShowsItsOwnTutorialOnceThenTheLevelsTips) {
    bool seen = false;
    GamePlayCtr::Services services;
    // `seen` stands in for the stored mark: the controller reads it through one service and sets
    // it through the other.
    services.IsGoldGuideSeen = [&seen] { return seen; };
    services.SetGoldGuideSeen = [&seen] { seen = true; };
    GamePlayCtr::SetServices(services);
    int tips = 0;
    RecordingPanel listener;
    // A separate listener counts the ordinary tips, so they can be told from the gold tutorial.
    MsgDispatcher::RegisterMsg(&listener, MsgName::MSG_GUIDE_SHOW,
                               [&tips](const VoidDelegate::Params&) { ++tips; });
    std::vector<CellRecord> records{{0, 0, 2, 0}};

    StartOn(records);
    ctr->ShowTips();
    EXPECT_FALSE(seen) << "a normal level leaves the gold tutorial alone";
    EXPECT_EQ(tips, 1);

    BoardSource gold = BoardSource::Current();
    gold.IsChallengedGoldLevel = [] { return true; };
    BoardSource::Set(gold);
    StartOn(records);
    ctr->ShowTips();
    EXPECT_TRUE(seen);
    EXPECT_EQ(tips, 1) << "the gold tutorial takes the place of the level's tips";
    ctr->ShowTips();
    EXPECT_EQ(tips, 2) << "seen once: the level's tips again";
    // The handler refers to `tips` and the listener, both local to this test, so it is removed
    // before they go out of scope.
    MsgDispatcher::CancelLogicMsg(&listener, MsgName::MSG_GUIDE_SHOW, true);
    BoardSource::Set({});
}

}  // namespace
