/*
 * Opens the win dialog with made-up level results and checks what it pays, shows, logs and where
 * its buttons lead. The fixture installs hooks that append to one shared list, so a test reads
 * back what the dialog asked for and how often, while coins are compared with the saved balance.
 * The tests that leave for another board play a level first, so that there is a board to replace.
 * Star, coin, countdown and ad checks depend on how far the engine has been stepped since opening,
 * so the sizes and order of those steps matter.
 */
#include "screens/DialogWin.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "board/BoardSource.h"
#include "board/GlobalData.h"
#include "board/grid/BubbleBoard.h"
#include "data/backend/LevelNetInfo.h"
#include "data/player/DataManager.h"
#include "framework/core/MsgName.h"
#include "framework/text/LocalizationText.h"
#include "framework/ui/TweenScale.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/screens/LevelDialogFixture.h"

namespace {

using platform::SceneObject;

struct Sender : IMsgSender {};

// Whether coins are paid hangs on firstClear, not on gold: Result(2, false, 25) carries 25 coins
// and pays none. The score is fixed because no test compares it.
LevelUpdate Result(int star, bool firstClear, int gold, bool newBest = false) {
    LevelUpdate update;
    update.star = star;
    update.score = 3210;
    update.isUpdateLeve = firstClear;
    update.isUpdateScore = newBest;
    update.gold = gold;
    return update;
}

class DialogWinTest : public LevelDialogFixture, public ::testing::Test {
  protected:
    // What the tasks, the gold levels and the ad layer were asked.
    std::vector<std::string> calls;
    // The hook reads this through the fixture at the moment of the call, so a test can change it
    // without installing the ad services again.
    bool mrecReady = false;
    // Stands for the gold-level state outside the dialog. The dialog reads it through
    // IsChallengedGoldLevel, EndGoldLevel clears it and EnterGoldLevel sets it again, so a replay
    // goes from true to false and back to true.
    bool goldLevel = false;
    int goldCollected = 0;

    DialogWinTest() {
        // A known balance lets tests write totals as plain numbers, such as 130 after a 30 coin
        // win or 112 after a 12 coin task.
        DataManager::SetGold(100, false);
        GlobalData::CurrentLevel = 4;
        GlobalData::isSkip = false;
        DialogWin::Services services;
        services.ReportLevelPassed = [this] { calls.push_back("Pass"); };
        services.ShowTaskStrip = [this](SceneObject& holder) { calls.push_back("Strip " + holder.name()); };
        services.CurrentGoldCount = [this] { return goldCollected; };
        services.EndGoldLevel = [this](bool completed) {
            calls.push_back(completed ? "EndGold completed" : "EndGold");
            goldLevel = false;
        };
        services.CountOrdinaryWin = [this] { calls.push_back("AfterGold"); };
        DialogWin::SetServices(services);
        // Starts from the current source and replaces one hook, so the other board hooks keep
        // working for the tests that play a level.
        BoardSource source = BoardSource::Current();
        source.IsChallengedGoldLevel = [this] { return goldLevel; };
        BoardSource::Set(source);
        FlowServices flow;
        flow.EnterGoldLevel = [this](int level, bool replay) {
            calls.push_back("EnterGold " + std::to_string(level) + (replay ? " replay" : ""));
            goldLevel = true;
        };
        FlowServices::Set(flow);
    }
    // The flag is static and outlives the fixture. Left set, it would make a later test's dialog
    // skip its animations.
    ~DialogWinTest() override { GlobalData::isSkip = false; }

    // Must run before Open, because the button lock is already in place when Open returns. Tests
    // that don't call it get the dialog without the ad.
    void WinPageAd() {
        AdServices ads;
        ads.IsOpenWinAd = [] { return true; };
        ads.IsMrecReady = [this] { return mrecReady; };
        ads.ShowMREC = [this](MrecLocation at) { calls.push_back("ShowMREC " + std::string(ToString(at))); };
        ads.CloseMREC = [this] { calls.push_back("CloseMREC"); };
        AdServices::Set(ads);
    }
    // Set-up has finished when this returns: the reward is saved and the pass reported without a
    // frame being stepped. The result is null if the dialog isn't found, so callers assert on it
    // first. A stage of -1 goes with a level outside the daily challenge.
    DialogWin* Open(const LevelUpdate& update, bool daily = false, int stage = -1) {
        DialogMgr::Instance().ShowDialog(DialogName::DialogWin, {update, 2, 1, daily, false, stage});
        return Find<DialogWin>(DialogName::DialogWin);
    }
    // The open animation has played (the dialog's OnShowed has run).
    void Shown() { engine.StepSeconds(0.35); }
    void Press(DialogWin& win, const platform::Ref<SceneObject>& button) {
        // The qualifier is needed: this method hides the fixture's Press, and an unqualified call
        // would come back here without end.
        LevelDialogFixture::Press(win, button);
    }
    // A level being played, as the win dialog finds it.
    void PlayLevel(int level) {
        // This class's own Open takes a LevelUpdate and hides the fixture's Open, which takes a
        // level, hence the qualifier.
        LevelDialogFixture::Open(level);
        PlayUntilReady();
    }
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
    static int Copies(const platform::Ref<SceneObject>& group) {
        // The coin template is itself a child of the group and is not counted: 11 children mean 10
        // copies, and 1 child means none.
        return static_cast<int>(group->childCount()) - 1;
    }
    static std::vector<SceneObject*> Stars(const DialogWin& win) { return win.Img_Star->children(); }
    static bool On(const SceneObject* object) { return object->activeSelf(); }
    // Looks at scene roots only and adds one for each root that carries a board. A result of 2
    // would mean that the old level was still there beside the new one.
    int Boards() {
        int n = 0;
        for (SceneObject* root : engine.scene().roots()) n += root->GetComponent<BubbleBoard>() != nullptr;
        return n;
    }
};

TEST_F(DialogWinTest, AFirstClearPaysItsCoinsAtOnceAndAtMostTenFlyToTheCounter) {
    struct Case {
        bool firstClear;
        int gold;
        int paid;
        int copies;
    };
    // The cases share one balance, which goes 100, 125, 129, 129, 129, so each one measures from
    // its own starting value. Payment is gold on a first clear and 0 otherwise; the copies are the
    // payment capped at 10, so 25 coins fly as 10 and 4 fly as 4.
    for (const Case c :
         {Case{true, 25, 25, 10}, Case{true, 4, 4, 4}, Case{true, 0, 0, 0}, Case{false, 25, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.gold) + (c.firstClear ? " first" : " replay"));
        const int before = DataManager::GetGold();
        DialogWin* win = Open(Result(2, c.firstClear, c.gold));
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(DataManager::GetGold(), before + c.paid) << "saved at set-up";
        EXPECT_EQ(win->Text_Gold->text(), std::to_string(before)) << "the counter starts before the reward";
        EXPECT_EQ(win->Text_Coin1->text(), " + " + std::to_string(c.paid));
        EXPECT_EQ(win->Text_Coin_Ad->text(), " + " + std::to_string(c.paid));
        EXPECT_EQ(On(win->Img_Coin.Get()), c.firstClear);
        EXPECT_EQ(On(win->Img_Coin_duihao.Get()), !c.firstClear) << "the tick when nothing is paid";
        Shown();
        // Long enough for the flight to end, since the counter reaches the saved total only
        // through the animation, while the balance changed at set-up.
        engine.StepSeconds(3);
        EXPECT_EQ(Copies(win->trs_flys), c.copies);
        if (!c.firstClear) {
            EXPECT_FALSE(On(win->trs_flys.Get()));
        }
        EXPECT_EQ(win->Text_Gold->text(), std::to_string(DataManager::GetGold()))
            << "ends at the saved total";
        Press(*win, win->Btn_Close);
        // Lets the closing dialog go before the next case opens one under the same name.
        engine.StepSeconds(0.5);
    }
    EXPECT_FALSE(log.Contains("失败")) << "every element the dialog binds is in its template";
}

TEST_F(DialogWinTest, TenCoinsFlyForTenAndTheHiddenTemplateStaysBehind) {
    DialogWin* win = Open(Result(2, true, 10));
    ASSERT_NE(win, nullptr);
    Shown();
    // Coins are gathered over every frame because they need not all be visible together. The set
    // counts a coin once however many frames it is seen in.
    std::set<const SceneObject*> flown;
    for (int frame = 0; frame < 180; ++frame) {
        engine.Step();
        for (const SceneObject* coin : win->trs_flys->children()) {
            if (On(coin)) flown.insert(coin);
        }
    }
    EXPECT_EQ(flown.size(), 10u);
    EXPECT_FALSE(flown.contains(win->trs_fly_gold.Get())) << "only the copies fly";
}

TEST_F(DialogWinTest, StarsComeOneByOneThenTheNewBestBadge) {
    DialogWin* win = Open(Result(2, true, 3, true));
    ASSERT_NE(win, nullptr);
    for (const SceneObject* star : Stars(*win)) EXPECT_FALSE(On(star));
    EXPECT_FALSE(On(win->Img_New_Score.Get()));
    Shown();
    // Times add up from opening: at 0.35 + 0.45 = 0.80 s no star is on, at 0.90 s the first is,
    // and at 1.20 s the second and the badge are. Changing one step shifts each check after it.
    engine.StepSeconds(0.45);
    EXPECT_FALSE(On(Stars(*win)[0]));
    engine.StepSeconds(0.1);
    EXPECT_TRUE(On(Stars(*win)[0]));
    EXPECT_FALSE(On(Stars(*win)[1]));
    engine.StepSeconds(0.3);
    EXPECT_TRUE(On(Stars(*win)[1]));
    EXPECT_TRUE(On(win->Img_New_Score.Get())) << "2 x 0.3 + 0.5 s after set-up";
    EXPECT_FALSE(On(win->Img_New_Score->Find("EFF_star_Zhang"))) << "after its scale tween";
    engine.StepSeconds(1);
    EXPECT_TRUE(On(win->Img_New_Score->Find("EFF_star_Zhang")));
    EXPECT_FALSE(On(Stars(*win)[2])) << "a two-star level";
    // The sparkles flash and fade: none is left as a ring round its star or the badge.
    engine.StepSeconds(1);
    for (const SceneObject* effect :
         {Stars(*win)[0]->Find("EFF_star_01"), Stars(*win)[1]->Find("EFF_star_01"),
          win->Img_New_Score->Find("EFF_star_Zhang")}) {
        ASSERT_NE(effect, nullptr);
        // The alpha is read instead of the active flag, because a sparkle that has faded out can
        // still be an active object.
        const auto* group = effect->GetComponent<platform::CanvasGroup>();
        ASSERT_NE(group, nullptr) << effect->name();
        EXPECT_EQ(group->alpha(), 0) << effect->name();
    }
}

TEST_F(DialogWinTest, ASkippedEndingShowsTheStarsAndTheNewTotalAtOnce) {
    // Has to be set before opening, since the new total is expected on the counter as soon as Open
    // returns.
    GlobalData::isSkip = true;
    DialogWin* win = Open(Result(3, true, 30));
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(win->isSkip);
    EXPECT_EQ(win->Text_Gold->text(), "130");
    EXPECT_EQ(DataManager::GetGold(), 130) << "the balance is saved, not only shown";
    engine.StepSeconds(0.32);
    for (const SceneObject* star : Stars(*win)) {
        EXPECT_TRUE(On(star));
        // A disabled tween and a hidden sparkle show that the star was simply switched on and not
        // animated in.
        EXPECT_FALSE(star->GetComponent<TweenScale>()->enabled());
        EXPECT_FALSE(On(star->Find("EFF_star_01")));
    }
    EXPECT_EQ(Copies(win->trs_flys), 0) << "no coins fly";
}

TEST_F(DialogWinTest, TheWinPageAdLocksTheButtonsForThreeSecondsAndShowsTheRectangle) {
    for (const bool filled : {false, true}) {
        SCOPED_TRACE(filled);
        // Ad calls are counted per pass, so those of the first pass must not carry over into the
        // second.
        calls.clear();
        mrecReady = filled;
        WinPageAd();
        DialogWin* win = Open(Result(3, true, 5, true));
        ASSERT_NE(win, nullptr);
        EXPECT_FALSE(On(win->Btn_Close.Get()));
        EXPECT_TRUE(On(win->trs_AdMask.Get()));
        EXPECT_EQ(win->Txt_Next_Time->text(), "3S");
        EXPECT_EQ(win->AdGroup->sizeDelta(), (platform::Vec2{700, 1060}));
        EXPECT_EQ(win->Btn_Next->GetComponent<platform::Image>()->color(), (platform::Color{0, 0, 0, 1}));
        EXPECT_EQ(Count("ShowMREC Win"), 0) << "200 ms later";
        // Passes the 200 ms delay. The rectangle is asked for whether or not it is ready;
        // readiness decides only whether the not-filled picture stands in its place.
        engine.StepSeconds(0.25);
        EXPECT_EQ(Count("ShowMREC Win"), 1);
        EXPECT_EQ(On(win->img_ad_NotFill.Get()), !filled);

        Tap("Btn_Next");
        Tap("Btn_ReStart");
        EXPECT_FALSE(win->isClose) << "the mask catches presses";
        // Countdown checks fall just after each whole second: 0.25 + 0.8 = 1.05 s shows 2S, 2.05 s
        // shows 1S, and at 3.05 s the buttons are free.
        engine.StepSeconds(0.8);
        EXPECT_EQ(win->Txt_Next_Time->text(), "2S");
        engine.StepSeconds(1);
        EXPECT_EQ(win->Txt_Next_Time->text(), "1S");
        engine.StepSeconds(1);
        EXPECT_TRUE(On(win->Btn_Close.Get()));
        EXPECT_FALSE(On(win->trs_AdMask.Get()));
        EXPECT_FALSE(win->Txt_Next_Time->gameObject().activeSelf());
        EXPECT_EQ(win->Btn_Next->GetComponent<platform::Image>()->color(), (platform::Color{1, 1, 1, 1}));
        EXPECT_FALSE(On(win->Img_New_Score.Get())) << "no badge beside the ad";
        Tap("Btn_Close");
        EXPECT_TRUE(win->isClose);
        EXPECT_EQ(Count("CloseMREC"), 1);
        engine.StepSeconds(0.5);
    }
}

TEST_F(DialogWinTest, TheBackKeyDuringTheAdLockClosesAndGoesHomeBeforeTheRectangleComes) {
    PlayLevel(1);
    WinPageAd();
    DialogWin* win = Open(Result(1, true, 5));
    ASSERT_NE(win, nullptr);
    // Unlike the buttons, the back key works during the lock. It is sent twice to show that the
    // second one does not log a second visit home.
    Back();
    Back();
    EXPECT_TRUE(win->isClose);
    EXPECT_TRUE(HomeIsShown());
    // Runs well past the 200 ms at which the rectangle would have been requested, so a pending
    // request that survived the close would be caught here.
    engine.StepSeconds(0.5);
    EXPECT_EQ(Count("ShowMREC Win"), 0) << "it would outlive the dialog";
    EXPECT_EQ(Count("CloseMREC"), 1);
    EXPECT_EQ(Events("game_page_show").size(), 1u) << "home once";
    EXPECT_EQ(Find<DialogWin>(DialogName::DialogWin), nullptr);
}

TEST_F(DialogWinTest, EachWayOutActsOnce) {
    MsgCounter clearStars(MsgName::CLEAR_STAR_ANI);
    DialogWin* win = Open(Result(1, false, 0));
    ASSERT_NE(win, nullptr);
    Shown();
    // The first way out decides. No frame is stepped in between, so the later presses, the back
    // key and the direct Close all reach the same closing dialog and must change neither its close
    // type nor the event counts.
    Press(*win, win->Btn_Close);
    Press(*win, win->Btn_Next);
    Press(*win, win->Btn_ReStart);
    Back();
    win->Close();
    EXPECT_EQ(win->closeType, DialogWin::CloseType::Close);
    EXPECT_EQ(clearStars.received.size(), 1u);
    ASSERT_EQ(Events("success_page_click").size(), 1u);
    EXPECT_EQ(Events("success_page_click")[0]["click_location"], "Close");
    EXPECT_EQ(Events("game_page_show").size(), 1u);
    EXPECT_EQ(Events("success_page_show").size(), 1u);
}

TEST_F(DialogWinTest, InTheDailyChallengeTheTitleIsTheStageAndNextGoesHome) {
    DialogWin* win = Open(Result(3, true, 5), true, 3);
    ASSERT_NE(win, nullptr);
    // The title's parameter is held as an int; any_cast throws if the dialog stores another type.
    // Here it is the stage, 3, although the current level is 4.
    EXPECT_EQ(std::any_cast<int>(win->Text_Title->param.at(0)), 3);
    EXPECT_EQ(win->Txt_Next->Key, 1037);
    EXPECT_FALSE(On(win->Btn_ReStart.Get()));
    Shown();
    Press(*win, win->Btn_Next);
    EXPECT_TRUE(HomeIsShown());
    EXPECT_EQ(win->closeType, DialogWin::CloseType::Next);
    EXPECT_TRUE(win->isClose);
    EXPECT_EQ(Events("game_page_show").size(), 1u) << "home once, not again on closing";

    engine.StepSeconds(0.5);
    DialogWin* ordinary = Open(Result(3, true, 5));
    ASSERT_NE(ordinary, nullptr);
    EXPECT_EQ(std::any_cast<int>(ordinary->Text_Title->param.at(0)), 4) << "the current level";
    EXPECT_EQ(ordinary->Txt_Next->Key, 1023);
    EXPECT_TRUE(On(ordinary->Btn_ReStart.Get()));
}

TEST_F(DialogWinTest, TheDailyTaskStripShowsOnlyWhileTasksAreSwitchedOn) {
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        calls.clear();
        // Changes one switch in a copy of the present settings, so the rest of the configuration
        // stays as it was.
        CommConfigBean config = DataManager::CommConfig();
        config.missionCtrl = on;
        DataManager::SetCommConfig(config);
        DialogWin* win = Open(Result(1, true, 1));
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(On(win->Task_Abbreviation.Get()), on);
        EXPECT_EQ(Count("Strip Task_Abbreviation"), on ? 1 : 0);
        EXPECT_EQ(Count("Pass"), 1) << "the pass is reported once, at set-up";
        Shown();
        EXPECT_EQ(Count("Pass"), 1);
        // Closes without choosing a way out. The gold replay further down also closes with None,
        // and there no visit home is logged.
        win->closeType = DialogWin::CloseType::None;
        win->Close();
        engine.StepSeconds(0.5);
    }
}

TEST_F(DialogWinTest, CoinsOfAFinishedTaskFlyFromTheStripToTheCounter) {
    DialogWin* win = Open(Result(1, false, 0));
    ASSERT_NE(win, nullptr);
    Shown();
    // The balance is saved before the message goes out, because the counter is expected to end at
    // the saved total: 100 + 12 = 112. The same cap holds as for the win reward, so 12 coins fly
    // as 10 copies.
    DataManager::SaveGold(12, "任务完成", true);
    Sender strip;
    MsgDispatcher::SendMsg(&strip, MsgName::FLY_TASK_GOLD, {12});
    engine.StepSeconds(2.5);
    EXPECT_EQ(Copies(win->trs_flysTask), 10);
    EXPECT_EQ(win->Text_Gold->text(), "112");
}

TEST_F(DialogWinTest, AWonLevelGoesOnToTheNextRestartsOrGoesHome) {
    PlayLevel(1);
    GlobalData::CoinReward = 20;
    const int before = DataManager::GetGold();
    // Goes through the real win path and not through Open, so the first-clear flag comes from the
    // player's record. An ordinary win is counted through AfterGold and must not end a gold level.
    GameSceneController::Instance().GameWin(LevelNetInfo{1, 3, 5000}, 0, 0);
    DialogWin* win = Find<DialogWin>(DialogName::DialogWin);
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(win->_levelUpdate.isUpdateLeve);
    EXPECT_EQ(DataManager::GetGold(), before + 20);
    EXPECT_EQ(Count("AfterGold"), 1);
    EXPECT_EQ(Count("EndGold completed"), 0);
    Shown();
    Press(*win, win->Btn_Next);
    EXPECT_EQ(win->closeType, DialogWin::CloseType::Next);
    engine.StepSeconds(1.5);
    PlayUntilReady();
    EXPECT_EQ(GlobalData::CurrentLevel, 2);
    EXPECT_NE(GamePlayCtr::Instance().GetLoadBubble(), nullptr) << "level 2 plays";
    EXPECT_EQ(Boards(), 1);

    GameSceneController::Instance().GameWin(LevelNetInfo{2, 2, 3000}, 0, 0);
    // The dialog is looked up again after each win, because the earlier one has closed and its
    // pointer must not be used.
    win = Find<DialogWin>(DialogName::DialogWin);
    ASSERT_NE(win, nullptr);
    Shown();
    Press(*win, win->Btn_ReStart);
    engine.StepSeconds(1.5);
    PlayUntilReady();
    EXPECT_EQ(GlobalData::CurrentLevel, 2) << "the same level again";
    EXPECT_EQ(Events("game_restart").size(), 1u);
    EXPECT_EQ(Boards(), 1);

    // Level 2 was already won above, before the restart, so this second win is no first clear.
    GameSceneController::Instance().GameWin(LevelNetInfo{2, 2, 3000}, 0, 0);
    win = Find<DialogWin>(DialogName::DialogWin);
    ASSERT_NE(win, nullptr);
    EXPECT_FALSE(win->_levelUpdate.isUpdateLeve) << "won before: no coins";
    Shown();
    Press(*win, win->Btn_Close);
    EXPECT_TRUE(HomeIsShown());
}

TEST_F(DialogWinTest, AGoldLevelPaysItsCollectedCoinsAndItsReplayTakesThemBackOntoOneBoard) {
    PlayLevel(1);
    // Set after the level is playing and before the dialog opens, because set-up reads the flag
    // and ends the gold level at once.
    goldLevel = true;
    goldCollected = 40;
    const int before = DataManager::GetGold();
    // The result itself says no first clear and 0 coins. The 40 paid come from CurrentGoldCount,
    // which shows that a gold level takes its reward from there.
    DialogWin* win = Open(Result(1, false, 0));
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(win->isGoldlevel);
    EXPECT_FALSE(goldLevel) << "ended at set-up";
    EXPECT_EQ(Count("EndGold completed"), 1);
    EXPECT_EQ(Count("AfterGold"), 0);
    EXPECT_EQ(DataManager::GetGold(), before + 40);
    EXPECT_EQ(win->Text_Coin1->text(), " + 40");
    EXPECT_TRUE(On(win->img_GoldLevelIcon.Get()));
    EXPECT_FALSE(win->Text_Score_Num->gameObject().activeSelf());
    Shown();

    Press(*win, win->Btn_ReStart);
    EXPECT_FALSE(win->isClose) << "it asks first";
    RecordedDialog* confirm = Dialog(DialogName::DialogConfirm);
    ASSERT_NE(confirm, nullptr);
    ASSERT_EQ(confirm->received.size(), 2u);
    EXPECT_EQ(std::any_cast<int>(confirm->received[0]), 1170);
    // Plays the part of the player agreeing, as the confirm dialog is only recorded. The cast
    // needs exactly this function type and throws for a bare lambda.
    std::any_cast<std::function<void()>>(confirm->received[1])();
    EXPECT_TRUE(win->isClose);
    EXPECT_EQ(win->closeType, DialogWin::CloseType::None);
    // Replaying gives back the 40 coins paid at set-up, so that they can't be earned twice.
    EXPECT_EQ(DataManager::GetGold(), before);
    EXPECT_EQ(Count("EnterGold 1 replay"), 1);
    EXPECT_EQ(Events("game_page_show").size(), 0u) << "not home";
    // A few frames let the old board go and the new one arrive before the boards are counted.
    engine.StepFrames(3);
    EXPECT_EQ(Boards(), 1);
    PlayUntilReady();
    EXPECT_NE(GamePlayCtr::Instance().GetLoadBubble(), nullptr) << "the gold level plays again";
}

}  // namespace
