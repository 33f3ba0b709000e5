/*
 * Plays whole levels with simulated presses and checks what the player ends up with: score, stars,
 * saved progress and the dialog that follows. Shoot aims at a bubble picked by colour, and PlayOut
 * repeats it until the level ends, so one flag decides between playing to win and playing to lose.
 * The later tests look at single steps: the speed of a flight, the aiming ghost with its dots, and
 * the height where cut-off bubbles end. PlayUntilReady must come before each aim, because a bubble
 * has to be loaded first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "board/BubbleColor.h"
#include "board/GlobalData.h"
#include "board/aim/ArrowController.h"
#include "board/bubble/Bubble.h"
#include "data/backend/LevelUpdate.h"
#include "data/player/DataManager.h"
#include "framework/core/ProfileMgr.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "tests/screens/PanelGameFixture.h"

namespace {

// A level played through the pointer alone, strategy C handing out the level's colours in a fixed
// order, so every run takes the same shots.
class LevelEndToEnd : public PanelGameFixture, public ::testing::Test {
  protected:
    // The result dialogs are recorded instead of run, so their arguments can be read. The config
    // is copied and changed in one field, which leaves its other settings alone.
    LevelEndToEnd() {
        RecordDialogs({DialogName::DialogWin, DialogName::DialogBuyStep, DialogName::DialogLose});
        CommConfigBean config = DataManager::CommConfig();
        config.generatetype = "C";
        DataManager::SetCommConfig(config);
    }

    GamePlayCtr& ctr() { return GamePlayCtr::Instance(); }

    // Aims at the lowest bubble of the loaded colour (`match`) or of another colour, and releases.
    void Shoot(bool match) {
        // Needs a loaded bubble, which PlayOut checks before it calls.
        const Bubble* loaded = ctr().GetLoadBubble();
        const Bubble* target = nullptr;
        for (const Bubble* b : *ctr()._bubbleBoard->getBubbleList()) {
            // Skips a bubble when its colour agrees with the loaded one but match is false, or the
            // other way round.
            if ((b->ID == loaded->ID) != match) continue;
            // The strict comparison keeps the first of several bubbles at the same height.
            if (!target || b->transform().position().y < target->transform().position().y) target = b;
        }
        MyUtilities::mLastClickTime = 0;
        // With no bubble of the wanted kind the shot goes to a fixed point on the centre line, so
        // the turn is used up all the same.
        script->PressWorld(target ? target->transform().position() : platform::Vec3{0, 2, 0});
        script->Wait(3);
        script->Release();
        engine.StepFrames(5);
    }
    // Shoots until the level has ended (at most `limit` shots); the shots fired.
    int PlayOut(bool match, int limit) {
        int shots = 0;
        PlayUntilReady();
        while (shots < limit && ctr().CurrentStatus() == GameStatus::gameStarted) {
            PlayUntilReady();
            // The level can end while waiting for the next bubble. Leaving here keeps the count to
            // shots really fired.
            if (ctr().CurrentStatus() != GameStatus::gameStarted || !ctr().GetLoadBubble()) break;
            Shoot(match);
            ++shots;
        }
        return shots;
    }
};

TEST_F(LevelEndToEnd, ClearingTheBoardWinsWithItsStarsScoreAndTheWinDialog) {
    Open(1);
    PlayOut(true, 15);
    ASSERT_EQ(ctr().CurrentStatus(), GameStatus::gameEnded);
    EXPECT_TRUE(GlobalData::isSuccess);
    // Time for the panel to count the score up, play the end effect and bring the dialog.
    engine.StepSeconds(10);

    const int score = GlobalData::CurrentScore;
    EXPECT_GT(score, 0);
    EXPECT_EQ(panel->TextScore->text(), std::to_string(score)) << "the panel counted up to it";
    EXPECT_EQ(panel->txt_Remaining->text(), "0");
    const auto& targets = GlobalData::StarTargets;
    // A win is saved with at least one star, even below the first target, while the panel's own
    // level is then 0. With a score between the second and third targets both are 2.
    const int stars = score >= targets[2] ? 3 : score >= targets[1] ? 2 : 1;
    EXPECT_EQ(panel->scoreLevel, score >= targets[0] ? stars : 0);
    EXPECT_EQ(ProfileMgr::GetInt("LevelStar-1"), stars);
    EXPECT_EQ(ProfileMgr::GetInt("LevelHighScore-1"), score);
    EXPECT_TRUE(ProfileMgr::GetBoolean("LevelUnlocked-2", false));

    RecordedDialog* win = Dialog(DialogName::DialogWin);
    ASSERT_NE(win, nullptr);
    ASSERT_EQ(win->received.size(), 6u);
    // The cast throws if the dialog was handed another type, which fails the test.
    const auto& update = std::any_cast<const LevelUpdate&>(win->received[0]);
    EXPECT_EQ(update.star, stars);
    EXPECT_EQ(update.score, score);
    EXPECT_TRUE(update.isUpdateLeve) << "won for the first time";
    EXPECT_FALSE(std::any_cast<bool>(win->received[3])) << "not the daily challenge";
    EXPECT_EQ(std::any_cast<int>(win->received[5]), -1) << "no daily stage";
    EXPECT_FALSE(panel->trs_jiesuan_eff->activeSelf()) << "the end effect is over";
}

TEST_F(LevelEndToEnd, RunningOutOfShotsLosesAndOffersToContinue) {
    Open(1);
    // Read before the first shot, as the number falls while playing.
    const int shots = GlobalData::Instance().RemainBubbleShoot();
    // The limit of 40 is a stop for a level that does not end; equality shows that the shots ran
    // out and nothing ended it sooner.
    EXPECT_EQ(PlayOut(false, 40), shots) << "every shot fired";
    EXPECT_FALSE(GlobalData::isSuccess);
    EXPECT_EQ(panel->TextRemain->text(), "0");
    engine.StepSeconds(2);
    EXPECT_EQ(ctr().CurrentStatus(), GameStatus::gamePaused) << "ended, then paused under the offer";

    EXPECT_EQ(ctr().FailCount(), 1);
    RecordedDialog* offer = Dialog(DialogName::DialogBuyStep);
    ASSERT_NE(offer, nullptr) << "the continue offer";
    ASSERT_EQ(offer->received.size(), 2u);
    EXPECT_TRUE(std::any_cast<bool>(offer->received[0]));
    EXPECT_EQ(std::any_cast<int>(offer->received[1]), 1);
    EXPECT_EQ(Dialog(DialogName::DialogWin), nullptr);
    // A loss leaves no star and no high score behind.
    EXPECT_EQ(ProfileMgr::GetInt("LevelStar-1"), 0);
    EXPECT_EQ(ProfileMgr::GetInt("LevelHighScore-1"), 0);
}

TEST_F(LevelEndToEnd, AStraightShotCrossesLevelOneToTheTopRowInUnderHalfASecond) {
    Open(1);
    PlayUntilReady();
    Bubble* shot = ctr().GetLoadBubble();
    ASSERT_NE(shot, nullptr);
    const platform::Vec3 start = ctr().GetLoadPosition();
    const float topRow = ctr()._bubbleBoard->transform().position().y;  // row 0 of the resting board
    // Replaces the aimed path with one vertical segment, so the time depends on the distance and
    // the speed alone.
    ctr()._shootArrow->arrowPath = {{start.x, start.y}, {start.x, topRow}};
    shot->ShootBubble();
    int frames = 0;
    // The cap of 120 frames ends the loop if the bubble never arrives, and its 2 seconds then fail
    // the upper bound.
    while (!shot->isMoveOver && frames < 120) {
        engine.Step();
        shot->UpdateMove();
        ++frames;
    }
    // At 60 frames a second the bounds mean 18 to 30 frames.
    const double seconds = frames / 60.0;
    EXPECT_GE(seconds, 0.3);
    EXPECT_LE(seconds, 0.5);
}

// Aims without releasing: the ghost stands in the trace's landing cell, drawn as the loaded bubble,
// and the last segment's dots run on to the landing point.
TEST_F(LevelEndToEnd, TheGhostAndTheDotsMarkTheLandingOfAStraightAndABouncedAim) {
    Open(1);
    PlayUntilReady();
    ArrowController* arrow = ctr()._shootArrow.Get();
    const platform::Vec3 launcher = ctr().GetLoadPosition();
    const float rad = 3.14159265f / 180;
    // Straight up, then two low aims that mirror each other, as 155 = 180 - 25, to bounce off
    // either side.
    for (const float degrees : {90.0f, 25.0f, 155.0f}) {
        SCOPED_TRACE(degrees);
        MyUtilities::mLastClickTime = 0;
        // A point two units from the launcher; at 25 degrees that is about 1.81 across and 0.85
        // up.
        script->PressWorld(launcher +
                           platform::Vec3{std::cos(degrees * rad), std::sin(degrees * rad), 0} * 2);
        script->Wait(3);
        engine.StepFrames(4);

        ASSERT_TRUE(arrow->HasValidTrace());
        ASSERT_GE(arrow->arrowPath.size(), 2u);
        if (degrees != 90) {
            EXPECT_GT(arrow->MeetLineID, 0) << "the aim bounced";
        }
        const platform::Vec2 landing = arrow->arrowPath.back();
        Bubble* ghost = ctr()._shootNullBubble.Get();
        ASSERT_NE(ghost, nullptr);
        EXPECT_TRUE(ghost->gameObject().activeInHierarchy());
        const platform::Vec3 cell = ghost->transform().position();
        // The ghost stands in a cell while the path ends at the contact point, so the two may
        // differ, but by less than one bubble.
        EXPECT_LT(platform::Vec2::Distance({cell.x, cell.y}, landing), GlobalData::Bubble_Diameter)
            << "the ghost's cell touches the contact point";
        const platform::SceneObject* body = ghost->ShowingPart();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->activeInHierarchy()) << "the ghost is drawn";
        const auto* picture = body->GetComponent<platform::SpriteRenderer>();
        EXPECT_EQ(picture->sprite(),
                  ctr().GetLoadBubble()->ShowingPart()->GetComponent<platform::SpriteRenderer>()->sprite());
        EXPECT_GT(picture->color().a, 0.2f);
        ASSERT_NE(arrow->newArrow, nullptr);
        EXPECT_TRUE(arrow->newArrow->gameObject().activeInHierarchy());
        EXPECT_EQ(arrow->newArrow->color(), BubbleColor::Ins().GetColor(ctr().GetLoadBubble()->ID))
            << "the arrow takes the loaded colour";

        // The dots are grouped by path segment: a straight aim uses group 0, a bounced one the
        // group of its last segment.
        const int used = degrees == 90 ? 0 : arrow->MeetLineID;
        // Starts far above the limit, so a segment without visible dots fails.
        float nearest = 100;
        for (const auto& dot : arrow->allArrowParts[used]) {
            // Dots that are switched off or scaled to nothing cannot be seen and do not count.
            if (!dot->activeInHierarchy() || dot->transform().localScale().x == 0) continue;
            const platform::Vec3 at = dot->transform().position();
            nearest = std::min(nearest, platform::Vec2::Distance({at.x, at.y}, landing));
        }
        EXPECT_LT(nearest, 0.2f) << "a dot stands at the landing point";

        script->MoveToWorld(launcher + platform::Vec3{0, -3, 0});  // off the touch area: no shot
        script->Release();
        engine.StepFrames(3);
        EXPECT_FALSE(body->activeInHierarchy()) << "no ghost once the aim is let go";
        // Waits until aiming is possible again before the next angle.
        PlayUntilReady();
    }
}

TEST_F(LevelEndToEnd, ACutOffBubbleFallsPastTheBoardToJustAboveTheLauncherBeforeItBursts) {
    Open(1);
    PlayUntilReady();
    const float launcher = ctr().GetLoadPosition().y;
    // Reads the end height stored in each bubble and drops none: it has to lie within one unit of
    // the launcher, above or below.
    for (const Bubble* b : *ctr()._bubbleBoard->getBubbleList()) {
        EXPECT_LT(b->bottomPivotPos.y, launcher + 1);
        EXPECT_GT(b->bottomPivotPos.y, launcher - 1);
    }
}

}  // namespace
