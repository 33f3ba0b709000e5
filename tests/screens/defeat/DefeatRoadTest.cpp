/*
 * Plays a level to a real defeat and follows the dialogs after it: the continue offer, the last
 * chance, the lose dialog and, separately, the start prop offer. Refused and GivenUp each go one
 * dialog further along that road, while ShowLose opens the lose dialog directly. Outcomes are read
 * from the dialogs, the failure record, the captured analytics and the fake ad layer. Analytics
 * events add up over a whole test, so repeated steps compare a count with the one before.
 */
#include <gtest/gtest.h>

#include "board/GameSetting.h"
#include "framework/text/LanguageManager.h"
#include "framework/ui/ButtonEx.h"
#include "play/FailLevelMgr.h"
#include "tests/screens/defeat/DefeatFixture.h"

namespace {

// The helpers return null after recording a failure, so each caller must check the result before
// using it.
class DefeatRoad : public DefeatFixture, public ::testing::Test {
  protected:
    // The continue offer of a real defeat refused: the last chance is up.
    DialogRetain* Refused() {
        LoseLevel();
        DialogBuyStep* offer = Find<DialogBuyStep>(DialogName::DialogBuyStep);
        // The fatal assertions return without a value and cannot be used in a function that
        // returns a pointer, hence the expectation followed by a plain check.
        EXPECT_NE(offer, nullptr);
        if (!offer) return nullptr;
        Press(*offer, "Btn_Close");
        // Looked up without stepping the engine, so the last chance has to open during the press
        // that refuses the offer.
        return Find<DialogRetain>(DialogName::DialogRetain);
    }
    // Given up from the last chance: after the lose effect the lose dialog is up.
    DialogLose* GivenUp() {
        DialogRetain* retain = Refused();
        EXPECT_NE(retain, nullptr);
        if (!retain) return nullptr;
        Press(*retain, "Btn_Close");
        // Long enough for the lose effect, which has to finish before the lose dialog appears.
        engine.StepSeconds(3);
        return Find<DialogLose>(DialogName::DialogLose);
    }
    // Find returns the first dialog of the type, even one that is closing. An earlier lose dialog
    // must therefore have time to go before this is called again.
    static DialogLose* ShowLose(bool daily) {
        DialogMgr::Instance().ShowDialog(DialogName::DialogLose, {daily});
        return Find<DialogLose>(DialogName::DialogLose);
    }
    // The flow's switch home asks for the home panel.
    size_t HomeSwitches() const { return Events("game_page_show").size(); }
};

TEST_F(DefeatRoad, TheLastChanceShowsTheLevelAndTheBubblesLeftAndResumingStartsNoSecondDefeat) {
    DialogRetain* retain = Refused();
    ASSERT_NE(retain, nullptr);
    EXPECT_EQ(retain->Text_Title->Key, 1005);
    EXPECT_EQ(retain->Text_des->Key, 1326);
    // The expected text is built from the live board, so it holds whatever number of bubbles the
    // shots have left.
    EXPECT_EQ(retain->Text_des->text(),
              LanguageManager::GetStr(1326, {GameSceneController::Instance().GetBubbleBoardCount()}));
    EXPECT_EQ(Events("game_fail_keep").size(), 1u);
    // The offer's close resumes the level under the last chance, with no shot left.
    engine.StepSeconds(5);
    // The defeat sequence gets 1.5 s in ShootOut, so five seconds with no shot left would be ample
    // for a second defeat to show itself.
    EXPECT_EQ(Shots(), 0);
    EXPECT_EQ(ctr().FailCount(), 1) << "no second defeat";
    EXPECT_FALSE(DialogMgr::Instance().isShowDialog(DialogName::DialogBuyStep));
    EXPECT_TRUE(IsUp(DialogName::DialogRetain));
}

TEST_F(DefeatRoad, GivingUpPlaysTheLoseEffectThenShowsTheScoreAndBubblesLeftOnce) {
    DialogRetain* retain = Refused();
    ASSERT_NE(retain, nullptr);
    // Reset once for both taps. Press would reset the guard before each tap and let the second
    // through as a separate click.
    MyUtilities::mLastClickTime = kLongAgo;
    platform::SceneObject* close = DynamicLoad::FindObject(*retain->skin(), "Btn_Close");
    retain->OnClick(close->transform());
    retain->OnClick(close->transform());  // a double tap
    EXPECT_EQ(Events("game_giveup").size(), 1u) << "given up once";
    EXPECT_EQ(Events("game_fail_keep_click").back()["game_keep_click_location"], "close");
    EXPECT_TRUE(panel->EFF_JieSuan_Lose->activeSelf()) << "the lose effect";
    // Right after the taps only the effect may be visible; the dialog is looked for again once the
    // effect has had its three seconds.
    EXPECT_EQ(Find<DialogLose>(DialogName::DialogLose), nullptr) << "not before the effect";
    engine.StepSeconds(3);
    DialogLose* lose = Find<DialogLose>(DialogName::DialogLose);
    ASSERT_NE(lose, nullptr);
    EXPECT_FALSE(lose->isChallenge);
    EXPECT_EQ(lose->Text_Score_Num->text(), std::to_string(GlobalData::CurrentScore));
    EXPECT_EQ(lose->Text_Ball->text(),
              LanguageManager::GetStr(2918, {GameSceneController::Instance().GetBubbleBoardCount()}));
    // An ordinary level with the lose ad switched off shows the plain group, without the ticket
    // and without the ad area.
    EXPECT_TRUE(lose->trs_OldGroup->activeSelf());
    EXPECT_FALSE(lose->ticketContent->activeSelf());
    EXPECT_FALSE(lose->Img_Over_Ad->activeSelf());
    EXPECT_EQ(Events("Failure_show").size(), 1u);
}

TEST_F(DefeatRoad, TheLastChancesRestartReplaysTheLevelAndItsBackKeyGivesUp) {
    // Copying the configuration, changing one field and writing it back keeps the fixed colour
    // strategy set by the fixture, on which the repeatable shots depend.
    CommConfigBean config = DataManager::CommConfig();
    config.inter_Timing = false;
    DataManager::SetCommConfig(config);
    DialogRetain* retain = Refused();
    ASSERT_NE(retain, nullptr);
    Press(*retain, "Btn_Restart");
    // The fake ad layer reports the interstitial as finished at once, so the restart goes on
    // within the press.
    EXPECT_EQ(ads.inters, std::vector<InterLocation>{InterLocation::LevelReopen});
    EXPECT_FALSE(GlobalData::IsShowInter);
    EXPECT_EQ(Events("game_restart").size(), 1u);
    EXPECT_TRUE(Events("game_giveup").empty());
    EXPECT_EQ(Events("game_fail_keep_click").back()["game_keep_click_location"], "restart");
    engine.StepSeconds(4);
    EXPECT_EQ(Shots(), GlobalData::Instance().RemainBubbleShoot());
    EXPECT_GT(Shots(), 0) << "the level again, with its shots";
    EXPECT_EQ(Find<DialogLose>(DialogName::DialogLose), nullptr);

    // The replayed level is lost a second time to test the back key: the first press refuses the
    // offer and brings up the last chance, the second gives up. No give-up was tracked before, so
    // exactly one is expected.
    GlobalData::Instance().SetRemainBubbleShoot(1);
    ShootOut();
    DialogBuyStep* offer = Find<DialogBuyStep>(DialogName::DialogBuyStep);
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(DialogMgr::Instance().EscapeEvent());
    EXPECT_TRUE(IsUp(DialogName::DialogRetain));
    EXPECT_TRUE(DialogMgr::Instance().EscapeEvent());
    EXPECT_EQ(Events("game_giveup").size(), 1u) << "the back key gives up";
}

TEST_F(DefeatRoad, TheLoseDialogsHomeRecordsTheFailureAndItsRestartDoesNot) {
    DialogLose* lose = GivenUp();
    ASSERT_NE(lose, nullptr);
    Press(*lose, "Btn_Restart");
    EXPECT_EQ(lose->closeType, DialogLose::CloseType::Restart);
    EXPECT_FALSE(IsUp(DialogName::DialogLose));
    // A restart must leave no failure for level 1 and must not switch home; both happen only on
    // the ways out tested below.
    EXPECT_FALSE(FailLevelMgr::Instance().CheckLevelFail(1));
    EXPECT_EQ(HomeSwitches(), 0u);
    EXPECT_EQ(Events("level_fail_start").back()["start_type"], "Restart");
    EXPECT_EQ(Events("game_restart").size(), 1u);
    engine.StepSeconds(4);
    EXPECT_GT(Shots(), 0) << "replayed";

    // The home road: the close button, the back key and the mask all record the level once.
    for (const std::string way : {"button", "back", "mask"}) {
        SCOPED_TRACE(way);
        // Clears the failure left by the previous way out. Without this the check below would pass
        // even if the current one recorded nothing.
        FailLevelMgr::Instance().RemoveFail(1);
        const size_t homes = HomeSwitches();
        lose = ShowLose(false);
        if (way == "button") {
            Press(*lose, "Btn_Close");
            EXPECT_EQ(Events("level_fail_start").back()["start_type"], "Close");
        } else if (way == "back") {
            EXPECT_TRUE(DialogMgr::Instance().EscapeEvent());
        } else {
            MyUtilities::mLastClickTime = kLongAgo;
            // The mask has its own button, so its callback is invoked directly instead of the
            // dialog's OnClick.
            lose->Mask()->GetComponent<ButtonEx>()->onLeftClick(lose->Mask()->transform());
        }
        EXPECT_TRUE(FailLevelMgr::Instance().CheckLevelFail(1));
        EXPECT_EQ(HomeSwitches(), homes + 1);
        DialogMgr::Instance().EscapeEvent();  // the back key on the closing dialog
        EXPECT_EQ(HomeSwitches(), homes + 1) << "closing acts once";
        // Lets the dialog finish closing so that the next round finds its new dialog and not this
        // one.
        engine.StepSeconds(1);
    }
}

// The restart service is handed a callback and calls it only when a ticket was spent. Until then
// the dialog must stay open with its close type unchanged, so that leaving it still counts as a
// failure.
TEST_F(DefeatRoad, ADailyRestartClosesOnlyOnceTheTicketIsSpent) {
    Open(100001, 1);
    PlayUntilReady();
    // Captured by reference: setting it to true later changes the answer of the service already
    // installed.
    bool haveTicket = false;
    int asked = 0;
    FlowServices services;
    services.OnClickRestart = [&](FlowServices::Action spent) {
        ++asked;
        if (haveTicket) spent();
    };
    FlowServices::Set(services);

    DialogLose* lose = ShowLose(true);
    ASSERT_NE(lose, nullptr);
    EXPECT_TRUE(lose->ticketContent->activeSelf());
    Press(*lose, "Btn_Restart");
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(IsUp(DialogName::DialogLose)) << "no ticket: it stays";
    EXPECT_EQ(lose->closeType, DialogLose::CloseType::Close);
    // A later tap on the mask still records the failure and goes home.
    MyUtilities::mLastClickTime = kLongAgo;
    lose->Mask()->GetComponent<ButtonEx>()->onLeftClick(lose->Mask()->transform());
    EXPECT_TRUE(FailLevelMgr::Instance().CheckLevelFail(GlobalData::CurrentLevel));
    EXPECT_EQ(HomeSwitches(), 1u);
    engine.StepSeconds(1);

    // The first half recorded a failure and went home, so the record is cleared and the level
    // opened again before the successful restart.
    FailLevelMgr::Instance().RemoveFail(GlobalData::CurrentLevel);
    Open(100001, 1);
    PlayUntilReady();
    haveTicket = true;
    lose = ShowLose(true);
    Press(*lose, "Btn_Restart");
    EXPECT_EQ(lose->closeType, DialogLose::CloseType::Restart);
    EXPECT_FALSE(IsUp(DialogName::DialogLose));
    EXPECT_FALSE(FailLevelMgr::Instance().CheckLevelFail(GlobalData::CurrentLevel));
    // Still the one switch from the first half, so the restart added none.
    EXPECT_EQ(HomeSwitches(), 1u) << "not home";
    EXPECT_EQ(Events("daily_battle_restart").size(), 1u);
}

// Runs the ad layout with and without a loaded rectangle. The rectangle is requested in both
// cases; only the placeholder differs, showing when none is ready.
TEST_F(DefeatRoad, TheLosePagesAdShowsItsPlaceholderUntilARectangleIsLoaded) {
    ads.loseAd = true;
    for (const bool ready : {false, true}) {
        SCOPED_TRACE(ready);
        ads.mrecReady = ready;
        ads.mrecs.clear();
        DialogLose* lose = ShowLose(false);
        EXPECT_TRUE(lose->Img_Over_Ad->activeSelf());
        EXPECT_FALSE(lose->trs_OldGroup->activeSelf());
        const auto* group = lose->DialogGroup->GetComponent<platform::RectTransform>();
        EXPECT_EQ(group->sizeDelta(), (platform::Vec2{700, 1050}));
        // Brackets the 200 ms delay: no request after 0.1 s, exactly one after 0.3 s.
        engine.StepSeconds(0.1);
        EXPECT_TRUE(ads.mrecs.empty()) << "200 ms after opening";
        engine.StepSeconds(0.2);
        EXPECT_EQ(ads.mrecs, std::vector<MrecLocation>{MrecLocation::Lose});
        EXPECT_EQ(lose->img_ad_NotFill->activeSelf(), !ready);
        // Taken before the press because the count carries over from the first round; each close
        // must add one.
        const int closes = ads.mrecCloses;
        Press(*lose, "Btn_Close");
        EXPECT_EQ(ads.mrecCloses, closes + 1);
        engine.StepSeconds(1);
    }
    // Closed before its time, the dialog asks for no rectangle.
    ads.mrecs.clear();
    ASSERT_NE(ShowLose(false), nullptr);
    engine.StepSeconds(0.1);
    EXPECT_TRUE(DialogMgr::Instance().EscapeEvent());
    // Waits well past the 200 ms mark, so a delayed request that outlived its dialog would be
    // caught.
    engine.StepSeconds(1);
    EXPECT_TRUE(ads.mrecs.empty());
}

TEST_F(DefeatRoad, TheStartPropsBoosterFliesEvenAfterTheOfferClosed) {
    UserNetInfo& info = CommHttpManager::GetUserInfo();
    // Opens the bomb in the saved record; the flights below are expected to carry 1001, the bomb's
    // prop id.
    info.lockBomb = 1;
    std::vector<std::vector<std::any>> flights;
    struct Receiver : IMsgReceiver {
    } receiver;
    // Stands in for the panel and keeps the arguments of each flight, so the test can read the
    // prop id and the amount without a level being open.
    MsgDispatcher::RegisterMsg(&receiver, MsgName::GAME_VIEW_FLY_PROP,
                               [&](const VoidDelegate::Params& args) { flights.push_back(args); });

    DialogMgr::Instance().ShowDialog(DialogName::DialogLoseStart, {});
    auto* offer = Find<DialogLoseStart>(DialogName::DialogLoseStart);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->Text_Watch->Key, 1329);
    EXPECT_FLOAT_EQ(offer->alpha(), 0.8f);
    Press(*offer, "Btn_Watch");
    ASSERT_EQ(ads.videos.size(), 1u);
    EXPECT_EQ(ads.videos[0].Label, RewardLocation::StartProps);
    EXPECT_EQ(Events("game_props_click").back()["click_location"], "watch");
    // The offer is closed and gone before its video is earned. The callback is still held by the
    // fake ad layer, so it must work without the dialog.
    Press(*offer, "Btn_Close");
    engine.StepSeconds(1);
    EXPECT_FALSE(DialogMgr::Instance().isShowDialog(DialogName::DialogLoseStart)) << "gone";
    ads.videoCallbacks[0]({RewardLocation::StartProps, 0});
    ASSERT_EQ(flights.size(), 1u);
    // The cast throws if the message carries another type, so this also checks that id and amount
    // are sent as int.
    EXPECT_EQ(std::any_cast<int>(flights[0][0]), 1001);
    EXPECT_EQ(std::any_cast<int>(flights[0][1]), 1);

    // Earned while it is up, the reward closes it; its back key closes it too.
    DialogMgr::Instance().ShowDialog(DialogName::DialogLoseStart, {});
    offer = Find<DialogLoseStart>(DialogName::DialogLoseStart);
    Press(*offer, "Btn_Watch");
    ads.videoCallbacks.back()({RewardLocation::StartProps, 0});
    EXPECT_FALSE(IsUp(DialogName::DialogLoseStart));
    EXPECT_EQ(flights.size(), 2u);
    // The closed offer needs time to leave before the same dialog is shown again for the back key.
    engine.StepSeconds(1);
    DialogMgr::Instance().ShowDialog(DialogName::DialogLoseStart, {});
    EXPECT_TRUE(DialogMgr::Instance().EscapeEvent());
    EXPECT_FALSE(IsUp(DialogName::DialogLoseStart));
    // The receiver and the list it fills are local to this test, so the registration must end
    // before they do.
    MsgDispatcher::CancelLogicMsg(&receiver, MsgName::GAME_VIEW_FLY_PROP);
}

// Every element a dialog binds is in its template, and each shows with its animator.
TEST_F(DefeatRoad, EveryDialogFindsItsElementsInItsTemplate) {
    // Folds all references into one result: a single unbound element makes it false, without
    // telling which one.
    const auto bound = [](const auto&... refs) { return (static_cast<bool>(refs) && ...); };
    DialogMgr& dialogs = DialogMgr::Instance();
    dialogs.ShowDialog(DialogName::DialogBuyStep, {true, 2});
    const auto* offer = Find<DialogBuyStep>(DialogName::DialogBuyStep);
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(bound(offer->Text_Title, offer->Text_Des, offer->Text_Num1, offer->Text_Coin,
                      offer->Text_Num2, offer->Btn_coin, offer->Btn_Ads, offer->trs_Ads, offer->Btn_Ads_t,
                      offer->trs_rew2, offer->img_coin, offer->Img_Rew2));
    // The earlier dialogs are left open, so by the end all four have been shown and the log check
    // below covers each of them.
    dialogs.ShowDialog(DialogName::DialogRetain, {});
    const auto* retain = Find<DialogRetain>(DialogName::DialogRetain);
    ASSERT_NE(retain, nullptr);
    EXPECT_TRUE(bound(retain->Text_Title, retain->Text_des));
    const DialogLose* lose = ShowLose(false);
    ASSERT_NE(lose, nullptr);
    // The ad layout's elements must be bound as well, although the ad is switched off here and
    // they stay hidden.
    EXPECT_TRUE(bound(lose->Text_Score_Num, lose->Text_Ball, lose->Text_Ball_Ad, lose->ticketContent,
                      lose->trs_OldGroup, lose->Img_Over_Ad, lose->img_ad_NotFill, lose->DialogGroup));
    dialogs.ShowDialog(DialogName::DialogLoseStart, {});
    const auto* start = Find<DialogLoseStart>(DialogName::DialogLoseStart);
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(bound(start->Btn_Watch, start->Text_Watch));
    EXPECT_FALSE(log.Contains("Custom style needs an active animator"));
}

}  // namespace
