/*
 * Drives the daily challenge's dialogs the way a player does, by presses on named buttons, and
 * checks what they show, pay, record and open. A test sets balances and flags in DataManager,
 * opens a dialog through DialogMgr with a list of std::any arguments, presses, and reads both the
 * dialog's fields and DataManager. Closing takes game time, so tests let the engine run before
 * they expect a dialog to be gone. Rewarded videos are held as callbacks that a test runs when it
 * chooses, before or after the dialog closes. Tables of rows feed the ticket counter and the
 * tutorial pointer.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "HomeFixture.h"
#include "board/GameSetting.h"
#include "board/GlobalData.h"
#include "data/player/DataManager.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/MyUtilities.h"
#include "framework/text/LanguageManager.h"
#include "framework/text/LocalizationText.h"
#include "meta/DailyChallengeManager.h"
#include "meta/MapListCard.h"
#include "meta/challenge/ChallengeDialogs.h"
#include "meta/challenge/ChallengeLevelItem.h"
#include "meta/challenge/DialogDailyChallenge.h"
#include "meta/challenge/DialogDailyChallengeGuide.h"
#include "meta/challenge/DialogDailyClgReward.h"
#include "meta/challenge/DialogTicketBuy.h"
#include "platform/android/AndroidDevice.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/AdServices.h"
#include "screens/DialogStartGame.h"
#include "screens/guide/GuideMask.h"

namespace {

using Action = std::function<void()>;

// A null image and an image without a sprite both give an empty string, so a wrong picture shows
// up as a failed comparison instead of a crash.
std::string SpriteName(const platform::Image* image) {
    return image && image->sprite() ? image->sprite()->name() : "";
}

// The challenge's dialogs as the game registers them over the home's fixture, the other dialogs the
// home opens recorded, and rewarded videos that wait for the test to end them.
struct ChallengeDialogsTest : HomeFixture {
    // One callback for each video started, in the order of the presses. A test ends the first
    // video by calling videos[0], may call it twice, and stands for an aborted video by not
    // calling it.
    std::vector<AdServices::RewardCallback> videos;

    // The challenge switch, the level and the create time are in place before GetData() is first
    // called here, so the manager's data is asked for under the conditions of an eligible player.
    ChallengeDialogsTest() {
        ChallengeDialogs::Register();
        AdServices ads;
        // The callback is kept instead of run, so a press on a video button returns with nothing
        // paid yet. The lambda holds this fixture's pointer, so it must not stay installed after
        // the fixture is destroyed.
        ads.ShowRv = [this](const Reward&, AdServices::RewardCallback cb) {
            videos.push_back(std::move(cb));
        };
        AdServices::Set(std::move(ads));
        Configure([](CommConfigBean& config) { config.DailyChallenge = true; });
        SetLevel(30);
        DataManager::saveCreateTime();
        DailyChallengeManager::Instance().GetData();
    }
    // Drops the lambda that points at this fixture; left installed, a later video would be pushed
    // into a destroyed vector.
    ~ChallengeDialogsTest() override { AdServices::Set({}); }

    // The result is null when the dialog shown is not a T, so a wrong registration fails at the
    // caller's null check.
    template <class T>
    static T* Open(DialogName name, std::vector<std::any> args = {}) {
        return dynamic_cast<T*>(DialogMgr::Instance().ShowDialog(name, std::move(args)));
    }
    // Gives the dialog the two arguments it needs to draw its stages: the stage number and the
    // manager's data.
    static DialogDailyChallenge* OpenChallenge(int stage) {
        return Open<DialogDailyChallenge>(DialogName::DialogDailyChallenge,
                                          {stage, DailyChallengeManager::Instance().GetData()});
    }
    // A press on a "Btn_" object of a view, past the shared fast-click guard.
    static void Click(ViewBase& view, const std::string& button) {
        // ASSERT_NE returns from Click() alone, so after a missing button the calling test still
        // runs on.
        platform::SceneObject* object = DynamicLoad::FindObject(view.gameObject(), button);
        ASSERT_NE(object, nullptr) << button;
        // Moves the last click far into the past. Without this, two presses within the same moment
        // could be swallowed by the shared guard, and the tests that press twice would not show
        // that the dialog itself handles the second press.
        MyUtilities::mLastClickTime = -100000;
        view.OnClick(object->transform());
    }
    // The stage items are pressed through their own ButtonEx, not through the dialog's OnClick(),
    // so this also covers the wiring from the item's button to its handler.
    static void Tap(ChallengeLevelItem& item) {
        auto* button = item.gameObject().GetComponent<ButtonEx>();
        ASSERT_NE(button, nullptr);
        platform::PointerEventData data;
        data.clickCount = 1;
        button->OnPointerClick(data);
    }
    // Asks the manager, while a dialog's isClose already turns true at the press that closes it.
    // Tests call Settle() between the two.
    static bool IsOpen(DialogName name) { return DialogMgr::Instance().isShowDialog(name); }
    // Until every closing dialog is gone.
    void Settle() { engine.StepSeconds(1); }
};

// ---- The challenge dialog

// At stage s the stages below it are cleared, s itself is current and those above are ahead; only
// the current one opens the level start dialog; the reward stages' boxes mark the current one.
TEST_F(ChallengeDialogsTest, TheStagesShowTheirStateAndOnlyTheCurrentOneStarts) {
    // Indexed by the item's state value, so the order has to follow kCurrent, kAhead, kCleared.
    // Renumbering those constants means reordering this list.
    const char* icons[] = {"ic_Challenge_stage_current", "ic_Challenge_stage_ahead",
                           "ic_Challenge_stage_cleared"};
    // Runs one past the five stages: at 6 each item is cleared and none is current, the state
    // after the last stage is won.
    for (int stage = 1; stage <= 6; ++stage) {
        DataManager::SetDailyChallengeLevel(stage);
        DialogDailyChallenge* dialog = OpenChallenge(stage);
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->levelItemLst.size(), 5u);
        for (int i = 0; i < 5; ++i) {
            ChallengeLevelItem* item = dialog->levelItemLst[static_cast<size_t>(i)].Get();
            ASSERT_NE(item, nullptr);
            // Items count from 0 and stages from 1. At stage 3, items 0 and 1 are cleared, item 2
            // is current, and items 3 and 4 are ahead.
            const int expected = i + 1 == stage  ? ChallengeLevelItem::kCurrent
                                 : i + 1 < stage ? ChallengeLevelItem::kCleared
                                                 : ChallengeLevelItem::kAhead;
            EXPECT_EQ(item->LevelId, i + 1);
            EXPECT_EQ(item->state, expected) << "stage " << stage << " item " << i + 1;
            EXPECT_EQ(SpriteName(item->Img_icon.Get()), icons[expected]);
            // The box is optional on an item, so its sprite is compared only where one is present.
            if (item->Img_Box) {
                EXPECT_EQ(SpriteName(item->Img_Box.Get()), expected == ChallengeLevelItem::kCurrent
                                                               ? "ic_Challenge_box_current"
                                                               : "ic_Challenge_box");
            }
        }
        // One middle stage is enough for the taps, since it has cleared and ahead items on either
        // side. All five are tapped and the count must be exactly one; the card passed to the
        // start dialog then proves that the tap came from stage 3.
        if (stage == 3) {
            for (int i = 0; i < 5; ++i) Tap(*dialog->levelItemLst[static_cast<size_t>(i)]);
            ASSERT_EQ(CountDialog(DialogName::DialogStartGame), 1) << "only the current stage starts";
            const HomeOpened* start = LastDialog(DialogName::DialogStartGame);
            EXPECT_EQ(std::any_cast<std::shared_ptr<MapListCard>>(start->args.at(0))->levelNetInfo.level, 3);
        }
    }
}

// The dialog draws its stages from two arguments. With none or only one it keeps the look of its
// template, and the stage items ignore taps, but the dialog's own buttons must still respond.
TEST_F(ChallengeDialogsTest, AWrongArgumentCountDrawsNothingWhileTheButtonsWork) {
    for (std::vector<std::any> args : {std::vector<std::any>{}, std::vector<std::any>{3}}) {
        auto* dialog = Open<DialogDailyChallenge>(DialogName::DialogDailyChallenge, args);
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->_mChallengeMainData);
        for (const auto& item : dialog->levelItemLst) {
            ASSERT_TRUE(item);
            // An item that was given no stage stays kUnset, which is why the taps below must leave
            // the start dialog's count at 0.
            EXPECT_EQ(item->state, ChallengeLevelItem::kUnset);
            EXPECT_EQ(SpriteName(item->Img_icon.Get()), "ic_Challenge_stage_ahead") << "the template's";
            Tap(*item);
        }
        EXPECT_EQ(dialog->Text_Gold->text(), "0") << "the template's value";
        EXPECT_EQ(CountDialog(DialogName::DialogStartGame), 0);

        Click(*dialog, "Btn_Help");
        EXPECT_TRUE(IsOpen(DialogName::DialogCommonHelp));
        Click(*dialog, "Btn_Ticket");
        EXPECT_TRUE(IsOpen(DialogName::DialogTicketBuy));
        Click(*dialog, "Btn_Start");
        // The start button opens the level start dialog even here, as it does not depend on the
        // arguments that failed to arrive.
        EXPECT_EQ(CountDialog(DialogName::DialogStartGame), 1);
        Click(*dialog, "Btn_Close");
        EXPECT_TRUE(dialog->isClose);
        // Recorded events are kept across both passes, so the count is 1 after the pass without
        // arguments and 2 after the next one.
        EXPECT_EQ(CountEvent("dailybattle_page_click_return"), args.empty() ? 1 : 2);
        // What this pass opened is hidden before the next one, so that the IsOpen() checks there
        // can be met only by that pass's own presses.
        DialogMgr::Instance().HideDialog(DialogName::DialogCommonHelp);
        DialogMgr::Instance().HideDialog(DialogName::DialogTicketBuy);
        DialogMgr::Instance().HideDialog(DialogName::DialogStartGame);
        Settle();
        // The record of opened dialogs is emptied too; otherwise the start dialog of the first
        // pass would break the check for a count of 0 in the second.
        dialogs.clear();
    }
}

// The counters show the balances, follow their messages while the dialog is open, and the video
// adds its ticket even when it ends after the dialog is gone, whose handlers went with it.
TEST_F(ChallengeDialogsTest, TheCountersFollowTheirMessagesOnlyWhileOpen) {
    DataManager::SetGold(123456, false);
    DataManager::SetTickets(2, false);
    DialogDailyChallenge* dialog = OpenChallenge(1);
    ASSERT_NE(dialog, nullptr);
    // From a thousand up the text is shortened and the remainder dropped: 123456 gives 123K.
    EXPECT_EQ(dialog->Text_Gold->text(), "123K");
    EXPECT_EQ(dialog->Text_Ticket->text(), "2");

    // 123456 minus 123000 leaves 456, which is below a thousand and so is shown in full.
    DataManager::SaveGold(-123000, "test", true);
    EXPECT_EQ(dialog->Text_Gold->text(), "456");
    // The balance is still 456 here. The counter has to show the 987 carried by the message, which
    // proves that it takes the message's value and does not read the balance again.
    MsgDispatcher::SendMsg(nullptr, MsgName::MSG_CHANGE_GOLD, {987});
    EXPECT_EQ(dialog->Text_Gold->text(), "987");
    Click(*dialog, "Btn_Rv");
    ASSERT_EQ(videos.size(), 1u);
    // Ending the video adds its one ticket to the 2 set above, and the open dialog follows at once
    // without an engine step.
    videos[0]({RewardLocation::DailyChallenge, 1});
    EXPECT_EQ(DataManager::GetTickets(), 3);
    EXPECT_EQ(dialog->Text_Ticket->text(), "3");

    // A second video is started and left pending while the dialog closes under it, so its callback
    // must not rely on the dialog still being there.
    Click(*dialog, "Btn_Rv");
    Click(*dialog, "Btn_Close");
    Settle();
    ASSERT_FALSE(IsOpen(DialogName::DialogDailyChallenge));
    // Only lines written by the late video and the message below are left to inspect. A line that
    // names the dialog would mean one of its handlers was still registered after it closed.
    log.Clear();
    videos[1]({RewardLocation::DailyChallenge, 1});
    EXPECT_EQ(DataManager::GetTickets(), 4) << "paid after the dialog closed";
    MsgDispatcher::SendMsg(nullptr, MsgName::MSG_CHANGE_GOLD, {1});
    for (const std::string& line : log.Lines())
        EXPECT_EQ(line.find("DialogDailyChallenge"), std::string::npos) << line;
}

// ---- The ticket purchase

struct TicketCase {
    // Printed on failure, because the generated test names are only case0, case1 and so on.
    const char* name;
    int gold;
    int startNum;       // set before the presses
    int adds, subs;     // presses of plus, then of minus
    int num;            // the count afterwards
    const char* plus;   // the plus sprite afterwards
    const char* minus;  // the minus sprite afterwards
};

class TicketBuyTest : public ChallengeDialogsTest, public ::testing::WithParamInterface<TicketCase> {};

// Each row starts from a given count, presses plus and then minus, and checks the count, both
// sprites and the price text. A grey plus means that the gold does not reach for one more ticket;
// a grey minus means that the count is at one.
TEST_P(TicketBuyTest, PlusAndMinusKeepTheCountAffordableAndInRange) {
    const TicketCase& c = GetParam();
    const int price = GameSetting::Ins().ticketCast;
    DataManager::SetGold(c.gold, false);
    auto* dialog = Open<DialogTicketBuy>(DialogName::DialogTicketBuy);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->mNum, 1);
    // Writing the field directly reaches counts such as 998 without hundreds of presses.
    // RefreshUI() must follow, since the rows without presses compare sprites and texts that no
    // button has redrawn.
    dialog->mNum = c.startNum;
    dialog->RefreshUI();
    for (int i = 0; i < c.adds; ++i) Click(*dialog, "Btn_Add");
    for (int i = 0; i < c.subs; ++i) Click(*dialog, "Btn_Sub");
    EXPECT_EQ(dialog->mNum, c.num) << c.name;
    EXPECT_EQ(SpriteName(dialog->Btn_Add.Get()), c.plus) << c.name;
    EXPECT_EQ(SpriteName(dialog->Btn_Sub.Get()), c.minus) << c.name;
    EXPECT_EQ(dialog->Text_Num->text(), std::to_string(c.num));
    // The text carries the total for the chosen count, not the price of one ticket: two tickets at
    // 300 give 600.
    EXPECT_EQ(dialog->Text_Des->text(), LanguageManager::GetStr(1298, {c.num * price}));
}

// The gold values assume a ticket price of 300. With 600, the first plus goes from 1 to 2 and the
// next two are refused, as three tickets cost 900. With 599, a second ticket would need 600, so
// the count stays at 1. From 998, three presses stop at 999, and plus keeps its normal sprite
// there because gold is not what stops it. A change of ticketCast needs new gold values here.
INSTANTIATE_TEST_SUITE_P(
    Counts, TicketBuyTest,
    ::testing::Values(TicketCase{"two tickets' gold: one more, then no more", 600, 1, 3, 0, 2,
                                 "ic_Challenge_plus_hui", "ic_Challenge_minus"},
                      TicketCase{"two tickets' gold: plus is green at one", 600, 1, 0, 0, 1,
                                 "ic_Challenge_plus", "ic_Challenge_minus_hui"},
                      TicketCase{"below two tickets: plus grey and ignored, minus stays at one", 599, 1, 2, 2,
                                 1, "ic_Challenge_plus_hui", "ic_Challenge_minus_hui"},
                      TicketCase{"plus stops at 999 with gold for more", 1000000000, 998, 3, 0, 999,
                                 "ic_Challenge_plus", "ic_Challenge_minus"},
                      TicketCase{"minus walks back", 1000000000, 999, 0, 2, 997, "ic_Challenge_plus",
                                 "ic_Challenge_minus"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(ChallengeDialogsTest, BuyingPaysOrShowsTheToastAndClosesEitherWay) {
    const int price = GameSetting::Ins().ticketCast;
    DataManager::SetTickets(0, false);
    // One coin short of a single ticket, the closest balance that must still be refused.
    DataManager::SetGold(price - 1, false);
    auto* poor = Open<DialogTicketBuy>(DialogName::DialogTicketBuy);
    ASSERT_NE(poor, nullptr);
    Click(*poor, "Btn_Buy");
    EXPECT_TRUE(poor->isClose);
    EXPECT_EQ(Toasts(), std::vector<std::string>{LanguageManager::GetStr(1255)});
    EXPECT_EQ(DataManager::GetTickets(), 0);
    EXPECT_EQ(DataManager::GetGold(), price - 1);
    // A refused purchase sends no event, which also keeps the total at the end of this test at
    // two.
    EXPECT_EQ(CountEvent("dailybattle_page_click_ticket"), 0);
    Settle();
    EXPECT_FALSE(IsOpen(DialogName::DialogTicketBuy));

    // Three tickets' gold with two bought leaves the price of one. If the second press on buy were
    // handled again, it would fail for lack of gold and show another toast, which the toast count
    // at the end would catch.
    DataManager::SetGold(price * 3, false);
    auto* rich = Open<DialogTicketBuy>(DialogName::DialogTicketBuy);
    ASSERT_NE(rich, nullptr);
    EXPECT_EQ(rich->mNum, 1) << "every opening starts at one";
    Click(*rich, "Btn_Add");
    Click(*rich, "Btn_Buy");
    Click(*rich, "Btn_Buy");
    EXPECT_EQ(DataManager::GetTickets(), 2) << "bought once";
    EXPECT_EQ(DataManager::GetGold(), price);
    // Type 1 is sent for a purchase and type 2, checked below, for closing without one.
    EXPECT_EQ(LastEventOf("dailybattle_page_click_ticket")["type"], 1);
    Settle();

    auto* closed = Open<DialogTicketBuy>(DialogName::DialogTicketBuy);
    Click(*closed, "Btn_Close");
    EXPECT_TRUE(closed->isClose);
    EXPECT_EQ(LastEventOf("dailybattle_page_click_ticket")["type"], 2);
    EXPECT_EQ(CountEvent("dailybattle_page_click_ticket"), 2);
    EXPECT_EQ(Toasts().size(), 1u);
}

// ---- The stage reward

struct RewardFixture : ChallengeDialogsTest {
    int gold = 0, light = 0;
    RewardFixture() {
        DailyChallengeManager::Instance().lastChallengeRewards = {{GlobalData::Gold, 200},
                                                                  {GlobalData::PropLight, 1}};
        // Marks the reward as not yet collected. Paying it clears the flag, so a test that wants a
        // second payment has to set it again.
        DataManager::SetIsReceiveChallengeReward(true);
        gold = DataManager::GetGold();
        light = DataManager::GetLight();
    }
    DialogDailyClgReward* OpenReward() {
        return Open<DialogDailyClgReward>(DialogName::DialogDailyClgReward,
                                          {DailyChallengeManager::Instance().lastChallengeRewards});
    }
    // The number is the total since the fixture was built, not since the last call: ExpectPaid(3)
    // means 600 more gold and 3 more light than at the start.
    void ExpectPaid(int times) const {
        EXPECT_EQ(DataManager::GetGold(), gold + 200 * times);
        EXPECT_EQ(DataManager::GetLight(), light + times);
    }
};

TEST_F(RewardFixture, TheRowsShowEachItemAndAmount) {
    // Uses its own list instead of the manager's, so that it can hold an id, 4242, that has no
    // icon. The row must still appear with its amount.
    DialogDailyClgReward* dialog =
        Open<DialogDailyClgReward>(DialogName::DialogDailyClgReward,
                                   {std::vector<ChallengeRewardData>{{GlobalData::Gold, 200}, {4242, 3}}});
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->objRewardLst.size(), 2u);
    EXPECT_FALSE(dialog->Item->activeSelf()) << "the row template stays hidden";
    auto* coins = dialog->objRewardLst[0]->GetComponent<DailyClgRewardItem>();
    auto* unknown = dialog->objRewardLst[1]->GetComponent<DailyClgRewardItem>();
    EXPECT_EQ(SpriteName(coins->img_Icon.Get()), "ic_prop_gold");
    EXPECT_EQ(coins->txt_Num->text(), "x 200");
    EXPECT_EQ(unknown->img_Icon->sprite(), nullptr) << "no props row: no icon";
    EXPECT_EQ(unknown->txt_Num->text(), "x 3");
    EXPECT_EQ(dialog->Text_RvNum->text(), LanguageManager::GetStr(1167) + "X2");

    // Opened again without arguments while the first showing has not been closed. The two rows
    // built before must be gone, not carried over.
    auto* empty = Open<DialogDailyClgReward>(DialogName::DialogDailyClgReward, {});
    EXPECT_TRUE(empty->objRewardLst.empty()) << "reopened without the list";
}

TEST_F(RewardFixture, OkPaysOnceAndCloses) {
    DialogDailyClgReward* dialog = OpenReward();
    ASSERT_NE(dialog, nullptr);
    Click(*dialog, "Btn_Ok");
    // The second press reaches a dialog that has already paid and is closing, and must not pay
    // again.
    Click(*dialog, "Btn_Ok");
    ExpectPaid(1);
    EXPECT_FALSE(DataManager::IsReceiveChallengeReward());
    EXPECT_TRUE(dialog->isClose);
}

// The callback is deliberately not run. Starting a video alone must neither pay, clear the flag
// nor close the dialog, so the player can still take the plain reward.
TEST_F(RewardFixture, AVideoWithoutRewardLeavesTheDialogOpen) {
    DialogDailyClgReward* dialog = OpenReward();
    Click(*dialog, "Btn_RV");
    ASSERT_EQ(videos.size(), 1u);
    EXPECT_FALSE(dialog->isClose);
    EXPECT_TRUE(DataManager::IsReceiveChallengeReward());
    ExpectPaid(0);
}

// The first half runs one video's callback twice and expects a single double payment. The second
// half collects with the plain button while a video is pending, so the late callback finds the
// reward already taken.
TEST_F(RewardFixture, TheVideoPaysDoubleOnceAlsoWhenTheDialogIsGone) {
    DialogDailyClgReward* dialog = OpenReward();
    Click(*dialog, "Btn_RV");
    videos[0]({RewardLocation::DailyChallenge, 1});
    ExpectPaid(2);
    EXPECT_FALSE(DataManager::IsReceiveChallengeReward());
    EXPECT_TRUE(dialog->isClose);
    videos[0]({RewardLocation::DailyChallenge, 1});
    ExpectPaid(2);
    Settle();

    // The first payment cleared the flag, so a new reward has to be marked before the dialog is
    // used again.
    DataManager::SetIsReceiveChallengeReward(true);
    DialogDailyClgReward* again = OpenReward();
    Click(*again, "Btn_RV");
    Click(*again, "Btn_Ok");
    // Two shares from the video plus one from the plain button make three in all. The total must
    // still be three after the late video ends.
    ExpectPaid(3);
    Settle();
    ASSERT_FALSE(IsOpen(DialogName::DialogDailyClgReward));
    // Index 1, because this is the second video started in this test; the first was used up above.
    videos[1]({RewardLocation::DailyChallenge, 1});
    ExpectPaid(3);
}

// ---- The tutorial pointer

struct GuideCase {
    const char* name;
    // Its first entry is the step, which goes in ahead of the two actions; the remaining entries
    // follow them. A tail of 5 entries thus makes 8 arguments together with the target and the
    // actions.
    std::vector<std::any> tail;  // the arguments after the target and the two actions
    int step;
    float windowY;
    // The id of the text shown; -1 stands for no text.
    int id;
    // Whether the text window and the close button are visible, and whether pressing close runs
    // the confirm action instead of the close action.
    bool window, closeButton, closeConfirms;
};

class GuideArgsTest : public ChallengeDialogsTest, public ::testing::WithParamInterface<GuideCase> {};

// Builds the argument list from a row, opens the pointer on the challenge's start button, and
// checks the parsed fields, the placement over the target, and which of the two actions a press
// runs.
TEST_P(GuideArgsTest, TheArgumentsSetTheTextTheWindowAndTheCloseButton) {
    const GuideCase& c = GetParam();
    DialogDailyChallenge* challenge = OpenChallenge(1);
    ASSERT_NE(challenge, nullptr);
    Settle();  // slid in: the start button stands still
    // The actions below capture these counters by reference, so all presses have to happen before
    // this test body ends.
    int closes = 0, clicks = 0;
    std::vector<std::any> args{platform::Ref<platform::SceneObject>(challenge->GetStartButton())};
    // The order matters, as the dialog reads its arguments by position: target, step, close
    // action, confirm action, then the rest of the row.
    args.push_back(c.tail.at(0));
    args.emplace_back(Action([&] { ++closes; }));
    args.emplace_back(Action([&] { ++clicks; }));
    args.insert(args.end(), c.tail.begin() + 1, c.tail.end());
    auto* guide = Open<DialogDailyChallengeGuide>(DialogName::DialogDailyChallengeGuide, args);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->CurGuideIndex, c.step) << c.name;
    EXPECT_EQ(guide->id, c.id) << c.name;
    EXPECT_EQ(guide->Text_Des->text(), c.id == -1 ? "" : LanguageManager::GetStr(c.id)) << c.name;
    EXPECT_EQ(guide->Btn_Close->activeSelf(), c.closeButton) << c.name;
    EXPECT_EQ(guide->Btn_Guide->activeSelf(), c.window) << c.name;
    EXPECT_EQ(guide->closeAndConfirm, c.closeConfirms) << c.name;

    // The hand is compared with its target after a frame has run. It must match in both position
    // and size, so that a press on the highlighted area lands on the pointer's own button.
    engine.Step();
    const platform::SceneObject* target = challenge->GetStartButton();
    EXPECT_EQ(guide->trs_Hand->transform().position(), target->transform().position());
    EXPECT_EQ(guide->Btn_Hand->rectTransform()->sizeDelta(),
              target->GetComponent<platform::RectTransform>()->size());
    EXPECT_TRUE(guide->Guide_Mask->gameObject().activeSelf());
    EXPECT_FALSE(guide->Guide_Mask->_IsCircleMask);
    // The position is checked in rows with a hidden window as well, so it has to be set whether or
    // not the window is shown.
    EXPECT_FLOAT_EQ(guide->Btn_Guide->GetComponent<platform::RectTransform>()->anchoredPosition().y,
                    c.windowY);

    // Exactly one action may run. The close button counts as a confirm only when the row says so;
    // rows without it are left by pressing the hand, which confirms.
    if (c.closeButton) {
        Click(*guide, "Btn_Close");
        EXPECT_EQ(clicks, c.closeConfirms ? 1 : 0);
        EXPECT_EQ(closes, c.closeConfirms ? 0 : 1);
    } else {
        Click(*guide, "Btn_Hand");
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(closes, 0);
    }
    EXPECT_TRUE(guide->isClose);
}

// The rows with a ChallengeGuideType have no close button, while those with the plain number 1289
// have one. The third row leaves out the window flag, which shows the window, and passes an int
// and a double where the others pass floats, so the dialog must accept either type. Only the
// second row has the ninth argument, which turns close into confirm.
INSTANTIATE_TEST_SUITE_P(
    Callers, GuideArgsTest,
    ::testing::Values(GuideCase{"the rules' step 3: 8 arguments, the text -1, the guide type",
                                {3, 0.0f, 321.0f, ChallengeGuideType::Guide3, false},
                                3,
                                321,
                                -1,
                                false,
                                false,
                                false},
                      GuideCase{"the panel's step 4: 9 arguments, 1289 with close as confirm",
                                {4, 0.0f, 321.0f, 1289, false, true},
                                4,
                                321,
                                1289,
                                false,
                                true,
                                true},
                      GuideCase{"7 arguments boxed as doubles and ints: the window shows, close is close",
                                {2, 0, -211.0, 1289},
                                2,
                                -211,
                                1289,
                                true,
                                true,
                                false},
                      GuideCase{"step 2 with its window",
                                {2, 0.0, -211.0f, ChallengeGuideType::Guide2, true},
                                2,
                                -211,
                                1287,
                                true,
                                false,
                                false}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(ChallengeDialogsTest, APointerWithoutArgumentsOrActionsDoesNothing) {
    // Without any arguments there is nothing to point at, so the hand is hidden, yet a press must
    // still close the dialog and not leave the player stuck.
    auto* bare = Open<DialogDailyChallengeGuide>(DialogName::DialogDailyChallengeGuide);
    ASSERT_NE(bare, nullptr);
    engine.Step();
    EXPECT_FALSE(bare->trs_Hand->activeSelf());
    Click(*bare, "Btn_Hand");
    EXPECT_TRUE(bare->isClose);
    Settle();

    // The full nine arguments with a null target and empty actions. Calling an empty std::function
    // throws, so the dialog has to test an action before running it; the last argument sends close
    // down the confirm path.
    auto* gone = Open<DialogDailyChallengeGuide>(
        DialogName::DialogDailyChallengeGuide,
        {platform::Ref<platform::SceneObject>(), 4, Action{}, Action{}, 0.0f, 321.0f, 1289, false, true});
    engine.Step();
    Click(*gone, "Btn_Close");
    EXPECT_TRUE(gone->isClose) << "no target and no actions: closes all the same";
}

// The level start dialog of the current stage brings the third step only to a player with a ticket
// who has not finished the challenge tutorial; it points at the start dialog's own button.
TEST_F(ChallengeDialogsTest, TheThirdStepFollowsTheStartDialogOnlyForANewPlayerWithATicket) {
    // Puts the real start dialog in place of the recorded one, since the third step needs its
    // actual Btn_Start to point at.
    DialogMgr::Instance().RegisterDialog<DialogStartGame>(DialogName::DialogStartGame);
    struct Row {
        int tickets;
        bool tutorialDone;
        bool guide;
    };
    // The first row meets both conditions, and each of the others breaks one: no ticket, then the
    // tutorial done.
    for (const Row& row : {Row{1, false, true}, Row{0, false, false}, Row{1, true, false}}) {
        DataManager::SetTickets(row.tickets, false);
        // True means that the tutorial is finished, so it suppresses the pointer.
        DataManager::SetIsShowChallengeGuide(row.tutorialDone);
        DailyChallengeManager::Instance().OpenStartDialog();
        ASSERT_TRUE(IsOpen(DialogName::DialogStartGame));
        EXPECT_EQ(IsOpen(DialogName::DialogDailyChallengeGuide), row.guide)
            << row.tickets << row.tutorialDone;
        if (row.guide) {
            // The pointer opens on top of the start dialog, which makes it the current one. The
            // start dialog beneath has to be looked up by name below.
            auto* guide = dynamic_cast<DialogDailyChallengeGuide*>(DialogMgr::Instance().current());
            ASSERT_NE(guide, nullptr);
            engine.Step();
            DialogBase* startDialog = nullptr;
            for (const auto& [name, dialog] : DialogMgr::Instance().dialogs())
                if (name == ToString(DialogName::DialogStartGame)) startDialog = dialog.Get();
            ASSERT_NE(startDialog, nullptr);
            const platform::SceneObject* start =
                DynamicLoad::FindObject(startDialog->gameObject(), "Btn_Start");
            ASSERT_NE(start, nullptr);
            EXPECT_EQ(guide->trs_Hand->transform().position(), start->transform().position());
            EXPECT_EQ(guide->CurGuideIndex, 3);
            EXPECT_EQ(guide->Text_Des->text(), "");
        }
        // Both are hidden in every row, also where no pointer opened, so the next row's IsOpen()
        // checks see only what that row opens.
        DialogMgr::Instance().HideDialog(DialogName::DialogDailyChallengeGuide);
        DialogMgr::Instance().HideDialog(DialogName::DialogStartGame);
        Settle();
    }
}

}  // namespace
