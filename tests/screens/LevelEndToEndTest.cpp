#include <gtest/gtest.h>

#include "board/GlobalData.h"
#include "board/bubble/Bubble.h"
#include "data/backend/LevelUpdate.h"
#include "data/player/DataManager.h"
#include "framework/core/ProfileMgr.h"
#include "platform/ui/Text.h"
#include "tests/screens/PanelGameFixture.h"

namespace {

// A level played through the pointer alone, strategy C handing out the level's colours in a fixed
// order, so every run takes the same shots.
class LevelEndToEnd : public PanelGameFixture, public ::testing::Test {
  protected:
    LevelEndToEnd() {
        RecordDialogs({DialogName::DialogWin, DialogName::DialogBuyStep, DialogName::DialogLose});
        CommConfigBean config = DataManager::CommConfig();
        config.generatetype = "C";
        DataManager::SetCommConfig(config);
    }

    GamePlayCtr& ctr() { return GamePlayCtr::Instance(); }

    // Aims at the lowest bubble of the loaded colour (`match`) or of another colour, and releases.
    void Shoot(bool match) {
        const Bubble* loaded = ctr().GetLoadBubble();
        const Bubble* target = nullptr;
        for (const Bubble* b : *ctr()._bubbleBoard->getBubbleList()) {
            if ((b->ID == loaded->ID) != match) continue;
            if (!target || b->transform().position().y < target->transform().position().y) target = b;
        }
        MyUtilities::mLastClickTime = 0;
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
    engine.StepSeconds(10);

    const int score = GlobalData::CurrentScore;
    EXPECT_GT(score, 0);
    EXPECT_EQ(panel->TextScore->text(), std::to_string(score)) << "the panel counted up to it";
    EXPECT_EQ(panel->txt_Remaining->text(), "0");
    const auto& targets = GlobalData::StarTargets;
    const int stars = score >= targets[2] ? 3 : score >= targets[1] ? 2 : 1;
    EXPECT_EQ(panel->scoreLevel, score >= targets[0] ? stars : 0);
    EXPECT_EQ(ProfileMgr::GetInt("LevelStar-1"), stars);
    EXPECT_EQ(ProfileMgr::GetInt("LevelHighScore-1"), score);
    EXPECT_TRUE(ProfileMgr::GetBoolean("LevelUnlocked-2", false));

    RecordedDialog* win = Dialog(DialogName::DialogWin);
    ASSERT_NE(win, nullptr);
    ASSERT_EQ(win->received.size(), 6u);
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
    const int shots = GlobalData::Instance().RemainBubbleShoot();
    EXPECT_EQ(PlayOut(false, 40), shots) << "every shot fired";
    EXPECT_FALSE(GlobalData::isSuccess);
    EXPECT_EQ(panel->TextRemain->text(), "0");
    engine.StepSeconds(2);
    EXPECT_EQ(ctr().CurrentStatus(), GameStatus::gamePaused) << "ended, then paused under the offer";

    EXPECT_EQ(ctr()._failCount, 1);
    RecordedDialog* offer = Dialog(DialogName::DialogBuyStep);
    ASSERT_NE(offer, nullptr) << "the continue offer";
    ASSERT_EQ(offer->received.size(), 2u);
    EXPECT_TRUE(std::any_cast<bool>(offer->received[0]));
    EXPECT_EQ(std::any_cast<int>(offer->received[1]), 1);
    EXPECT_EQ(Dialog(DialogName::DialogWin), nullptr);
    EXPECT_EQ(ProfileMgr::GetInt("LevelStar-1"), 0);
    EXPECT_EQ(ProfileMgr::GetInt("LevelHighScore-1"), 0);
}

}  // namespace
