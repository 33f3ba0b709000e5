/*
 * Plays real levels through the in-level panel and checks what its prop buttons show, load, sell
 * and receive. A test writes the saved record, calls Play to reach the point where the player may
 * aim, then clicks buttons or sends messages and reads the slots, the launcher and the saved
 * counts. The record, the level's charges and the dialog list are shared global state, so the
 * order matters: saved values go in before the level opens, charges after it, followed by
 * MSG_GAME_PROP where the slots must show them.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "board/GameSetting.h"
#include "board/GlobalData.h"
#include "board/bubble/Bubble.h"
#include "data/backend/CommHttpManager.h"
#include "data/backend/UserNetInfo.h"
#include "data/player/DataManager.h"
#include "data/tables/PropsConfig.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/ProfileMgr.h"
#include "framework/text/LocalizationText.h"
#include "platform/android/AndroidDevice.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/GamePlayCtr.h"
#include "screens/AdServices.h"
#include "screens/DialogGameBuyProp.h"
#include "screens/GameFlyPropGroup.h"
#include "screens/GuideManager.h"
#include "tests/screens/PanelGameFixture.h"

namespace {

struct Sender : IMsgSender {};

// The sender lives on the stack for this one call, so a receiver must not keep the pointer it is
// given.
void Send(std::string_view name, const VoidDelegate::Params& args) {
    Sender sender;
    MsgDispatcher::SendMsg(&sender, name, args);
}

// A null reference counts as hidden. An expectation of true therefore also proves that the element
// was bound, while an expectation of false does not.
bool Shown(const platform::Ref<platform::SceneObject>& object) {
    return object && object->activeSelf();
}

// For a scene object both overloads match equally well and the plain function wins, so this one
// serves components and asks the object they sit on.
template <class T>
bool Shown(const platform::Ref<T>& component) {
    return component && component->gameObject().activeSelf();
}

// Bomb, light, rainbow, fire in the saved record's order of the lock flags.
void Unlock(bool bomb, bool light, bool rainbow, bool fire) {
    // Held by reference on purpose: with a copy the flags would never reach the shared record that
    // the panel reads.
    UserNetInfo& user = CommHttpManager::GetUserInfo();
    user.lockBomb = bomb;
    user.lockLight = light;
    user.lockRainbow = rainbow;
    user.lockFire = fire;
}

// The in-level panel of the game's own levels and tutorial table (bomb on level 4, fire on 6, light
// on 8, rainbow on 10), with the purchase dialog and the tutorial dialogs it opens.
class PropBarTest : public PanelGameFixture, public ::testing::Test {
  protected:
    PropBarTest() { RecordDialogs({DialogName::DialogPropGuide, DialogName::DialogShop}); }
    // Drops the ad callbacks, because the video test installs a lambda that refers to its own
    // local variables.
    ~PropBarTest() override { AdServices::Set({}); }

    // A level opened and played until the player may aim.
    void Play(int level) {
        Open(level);
        // A fatal assertion in a helper leaves the helper only. The calling test runs on, so the
        // failure is reported here first and later lines may fail after it.
        ASSERT_NE(panel, nullptr);
        PlayUntilReady();
        ASSERT_EQ(GamePlayCtr::Instance().CurrentStatus(), GameStatus::gameStarted);
        ASSERT_TRUE(panel->fortEnd);
    }
    // Switches to no panel and steps once so that the switch takes effect. The pointer is cleared
    // because the old panel must not be used after this; the next Play has to set it again.
    void Close() {
        PanelMgr::Instance().SwitchingPanel("", {});
        engine.Step();
        panel = nullptr;
    }
    // The result of the lookup is dereferenced unchecked, so the id must be one the panel has a
    // slot for.
    PanelGame::PropSlot& Slot(int id) { return *panel->Prop(id); }
    // A dialog that is closing can still be in the list, so it is skipped: null means that no
    // purchase is open to the player, not that the object is already gone.
    DialogGameBuyProp* Purchase() const {
        for (const auto& [type, dialog] : DialogMgr::Instance().dialogs()) {
            if (type == "DialogGameBuyProp" && !DialogMgr::Instance().IsClosing(type))
                return dynamic_cast<DialogGameBuyProp*>(dialog.Get());
        }
        return nullptr;
    }
    // The prop on the launcher; 0 for none.
    static int Loaded() {
        Bubble* prop = GamePlayCtr::Instance().GetPropBubble();
        return prop ? prop->ID : 0;
    }
};

// Each row runs a whole level and compares the visible marks of four slots with a string of
// letters. In the second row the bomb has a charge of 1 but no saved stock, so it glows without a
// badge and its count stays "0"; light has 2 saved and shows the badge with "2".
TEST_F(PropBarTest, LocksAndStockFollowTheRecordTheChargesAndTheTutorials) {
    struct Case {
        const char* what;
        int level;
        std::array<bool, 4> unlocked;  // bomb, light, rainbow, fire
        std::array<int, 4> saved;      // bomb, light, rainbow, fire
        // Goes into the level's own bomb counter after the level is open, apart from the saved
        // bomb count.
        int bombCharge;
        // Per prop (bomb, light, rainbow, fire): "L" lock cover, "A" add button, "G" grey cover,
        // "B" badge, "E" glow of a free charge, "U" unlimited mark; the count text.
        std::array<const char*, 4> marks;
        std::array<const char*, 4> counts;
    };
    // The flags alone do not decide the lock. With all flags false, fire is open on levels 6, 7
    // and 8, while the bomb is open on level 4 but locked again on 6, 7 and 8. Light on 8 and
    // rainbow on 10 are unlimited during their tutorials.
    const Case cases[] = {
        {"all locked, no tutorial of a prop", 2, {}, {}, 0, {"LG", "LG", "LG", "LG"}, {"0", "0", "0", "0"}},
        {"unlocked: a held bomb charge, saved light",
         20,
         {true, true, true, true},
         {0, 2, 0, 0},
         1,
         {"E", "B", "AG", "AG"},
         {"0", "2", "0", "0"}},
        {"the bomb tutorial", 4, {}, {}, 0, {"AG", "LG", "LG", "LG"}, {"0", "0", "0", "0"}},
        {"the fire tutorial", 6, {}, {0, 0, 0, 3}, 0, {"LG", "LG", "LG", "B"}, {"0", "0", "0", "3"}},
        {"past the fire tutorial's level", 7, {}, {}, 0, {"LG", "LG", "LG", "AG"}, {"0", "0", "0", "0"}},
        {"the light tutorial", 8, {}, {}, 0, {"LG", "BU", "LG", "AG"}, {"0", "∞", "0", "0"}},
        {"the rainbow tutorial",
         10,
         {true, true, false, false},
         {},
         0,
         {"AG", "AG", "BU", "AG"},
         {"0", "0", "∞", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unlock(c.unlocked[0], c.unlocked[1], c.unlocked[2], c.unlocked[3]);
        DataManager::SetBomb(c.saved[0]);
        DataManager::SetLight(c.saved[1]);
        DataManager::SetRainbow(c.saved[2]);
        DataManager::SetFire(c.saved[3]);
        Play(c.level);
        // Set only now, with the level running, and then announced by the message so that the
        // slots are read after a refresh.
        GlobalData::bombCount = c.bombCharge;
        Send(MsgName::MSG_GAME_PROP, {});
        const std::array<int, 4> ids{1001, 1002, 1003, 1004};
        for (size_t i = 0; i < ids.size(); ++i) {
            const PanelGame::PropSlot& slot = Slot(ids[i]);
            std::string marks;
            if (Shown(slot.lock)) marks += 'L';
            if (Shown(slot.add)) marks += 'A';
            if (Shown(slot.gray)) marks += 'G';
            if (Shown(slot.badge)) marks += 'B';
            if (Shown(slot.glow)) marks += 'E';
            if (Shown(slot.endless)) marks += 'U';
            // In the table's order of letters.
            std::string expected;
            // Puts the row's letters into the order in which the checks above append them, so "GL"
            // in a row would still compare as "LG". A letter outside this list is dropped without
            // an error.
            for (const char mark : std::string("LAGBEU")) {
                if (std::string(c.marks[i]).find(mark) != std::string::npos) expected += mark;
            }
            EXPECT_EQ(marks, expected) << ids[i];
            EXPECT_EQ(slot.count->text(), c.counts[i]) << ids[i];
        }
        Close();
    }
}

// Stock saved for these two props does not make them usable: with 3 and 2 saved but no charge, the
// slots are grey, offer no add button, and a click loads nothing.
TEST_F(PropBarTest, FrozenAndClockWorkOnTheLevelsChargeAlone) {
    DataManager::SetFrozen(3);
    DataManager::SetClock(2);
    Play(20);
    GlobalData::frozenCount = GlobalData::clockCount = 0;
    Send(MsgName::MSG_GAME_PROP, {});
    for (const int id : {1008, 1009}) {
        EXPECT_TRUE(Shown(Slot(id).gray)) << id;
        EXPECT_TRUE(Shown(Slot(id).badge)) << id;
        EXPECT_FALSE(Shown(Slot(id).add)) << id;
    }
    Click(panel->Btn_Frozen);
    Click(panel->Btn_Clock);
    EXPECT_EQ(Loaded(), 0);
    // No refresh message follows, so the click itself has to look at the current charge.
    GlobalData::clockCount = 1;
    Click(panel->Btn_Clock);
    EXPECT_EQ(Loaded(), 1009);
}

TEST_F(PropBarTest, ALockedPropNamesTheLevelThatUnlocksItForOneAndAHalfSeconds) {
    Unlock(false, false, false, false);
    Play(2);  // a tutorial of its own, none of a prop
    Click(panel->Btn_Light);
    Click(panel->Btn_Bomb);
    ASSERT_TRUE(Shown(Slot(1002).hint));
    ASSERT_TRUE(Shown(Slot(1001).hint));
    // The digits come from the tutorial levels, 8 for light and 4 for the bomb. Both hints are up
    // together, so the second click must not take down the first hint.
    EXPECT_NE(Slot(1002).hintText->text().find('8'), std::string::npos) << Slot(1002).hintText->text();
    EXPECT_NE(Slot(1001).hintText->text().find('4'), std::string::npos) << Slot(1001).hintText->text();
    EXPECT_EQ(Loaded(), 0);
    EXPECT_EQ(Purchase(), nullptr);
    // The two steps bracket the limit: still shown after 1.4 s, hidden after 1.6 s in total.
    engine.StepSeconds(1.4);
    EXPECT_TRUE(Shown(Slot(1002).hint));
    engine.StepSeconds(0.2);
    EXPECT_FALSE(Shown(Slot(1002).hint));
    EXPECT_FALSE(Shown(Slot(1001).hint));
}

TEST_F(PropBarTest, AnUnlockedPropLoadsFromStockOrOpensItsPurchaseWhenEmpty) {
    Unlock(true, true, true, true);
    DataManager::SetBomb(1);
    DataManager::SetLight(0);
    Play(20);
    Click(panel->Btn_Bomb);
    EXPECT_EQ(Loaded(), 1001);
    // While a prop is loaded the cancel button takes the place of the prop group; cancelling must
    // swap them back as well as empty the launcher.
    EXPECT_TRUE(Shown(panel->Btn_CancelProp));
    EXPECT_FALSE(Shown(panel->PropGroup));
    Click(panel->Btn_CancelProp);
    engine.Step();
    engine.Step();
    EXPECT_EQ(Loaded(), 0) << "the cancel button puts it back";
    EXPECT_TRUE(Shown(panel->PropGroup));

    // Light has no stock, so the click loads nothing. It opens the purchase for that very prop and
    // pauses the level behind it.
    Click(panel->Btn_Light);
    ASSERT_NE(Purchase(), nullptr);
    EXPECT_EQ(Purchase()->id, 1002);
    EXPECT_EQ(GamePlayCtr::Instance().CurrentStatus(), GameStatus::gamePaused);
    EXPECT_EQ(Loaded(), 0);
}

TEST_F(PropBarTest, InTheirTutorialsTheAddButtonsOpenOnePurchase) {
    Unlock(false, false, false, false);
    Play(6);
    // Makes sure the fire tutorial is really running, since the fire flag is still false and the
    // purchase is expected to open all the same.
    ASSERT_EQ(GuideManager::Instance().CurrentType(), GuideType::FirePropGuide);
    Click("Btn_FireAdd");
    ASSERT_NE(Purchase(), nullptr) << "fire before it is unlocked";
    EXPECT_EQ(Purchase()->id, 1004);
    Close();

    // The bomb tutorial played again with the bomb unlocked: both of its rules open the purchase.
    Unlock(true, false, false, false);
    Play(4);
    Click("Btn_BombAdd");
    ASSERT_NE(Purchase(), nullptr);
    EXPECT_EQ(Purchase()->id, 1001);
    // Purchase() stops at its first match and would hide a duplicate, so the entries are counted
    // here, closing ones included.
    int open = 0;
    for (const auto& [type, dialog] : DialogMgr::Instance().dialogs()) open += type == "DialogGameBuyProp";
    EXPECT_EQ(open, 1);
}

TEST_F(PropBarTest, TheTutorialsOwnPropCannotBeCancelledOnceLoadedButLaterLoadsCanBe) {
    Unlock(false, false, false, false);
    Play(8);
    Send(MsgName::MSG_GUIDE_SHOW, {});
    // IsPropCancel is true while the tutorial's own load is still to come. That load hides the
    // cancel button and clears the flag, which is why the second load can be cancelled.
    ASSERT_TRUE(panel->IsPropCancel);
    ASSERT_TRUE(panel->IsMaxLightProp);
    Click(panel->Btn_Light);
    EXPECT_EQ(Loaded(), 1002);
    EXPECT_FALSE(Shown(panel->Btn_CancelProp)) << "the tutorial's own prop stays";
    EXPECT_FALSE(panel->IsPropCancel);
    // The launcher is emptied directly, as the cancel button is hidden at this point.
    GamePlayCtr::Instance().ChangePropBall(0);
    Click(panel->Btn_Light);
    EXPECT_EQ(Loaded(), 1002) << "unlimited: loaded again";
    EXPECT_TRUE(Shown(panel->Btn_CancelProp));
    EXPECT_EQ(Slot(1002).count->text(), "∞");
    EXPECT_FALSE(Shown(Slot(1002).add));
}

TEST_F(PropBarTest, BuyingWithExactlyThePriceSavesLoadsAndResumesAfterTheClose) {
    Unlock(true, true, true, true);
    // Read from the table, so the test stays on the exact boundary when the price changes: gold
    // equal to the price must be enough and leave 0.
    const int price = PropsConfig::Get(1002)->Price;
    DataManager::SetGold(price, false);
    Play(20);
    Click(panel->Btn_Light);
    ASSERT_NE(Purchase(), nullptr);
    engine.StepSeconds(0.5);  // opened
    EXPECT_EQ(Purchase()->Text_Coin->text(), std::to_string(price));
    // Resets the time of the last accepted click so that the fast-click guard lets this direct
    // press through.
    MyUtilities::mLastClickTime = 0;
    Purchase()->OnClick(DynamicLoad::FindObject(*Purchase()->skin(), "Btn_coin")->transform());
    EXPECT_EQ(DataManager::GetGold(), 0);
    // The bought prop is on the launcher and still counted in the saved stock, so loading by
    // itself takes nothing off.
    EXPECT_EQ(DataManager::GetLight(), 1);
    EXPECT_EQ(Loaded(), 1002);
    EXPECT_EQ(Purchase(), nullptr) << "closed";
    EXPECT_EQ(GamePlayCtr::Instance().CurrentStatus(), GameStatus::gamePaused);
    // The level must not resume together with the close: it is still paused after 0.05 s and
    // running by 0.15 s.
    engine.StepSeconds(0.05);
    EXPECT_EQ(GamePlayCtr::Instance().CurrentStatus(), GameStatus::gamePaused);
    engine.StepSeconds(0.1);
    EXPECT_EQ(GamePlayCtr::Instance().CurrentStatus(), GameStatus::gameStarted);
}

TEST_F(PropBarTest, TooLittleGoldKeepsThePurchaseOpenAndSpendsNothing) {
    Unlock(true, true, true, true);
    const int price = PropsConfig::Get(1001)->Price;
    // One coin short, the largest amount that must still be refused.
    DataManager::SetGold(price - 1, false);
    Play(20);
    Click(panel->Btn_Bomb);
    ASSERT_NE(Purchase(), nullptr);
    engine.StepSeconds(0.5);
    // Called directly instead of through the button, so the click guard plays no part in the
    // refusal.
    Purchase()->Buy();
    EXPECT_NE(Purchase(), nullptr);
    EXPECT_EQ(DataManager::GetGold(), price - 1);
    EXPECT_EQ(DataManager::GetBomb(), 0);
    EXPECT_EQ(Loaded(), 0);
    const auto& toasts = platform::AndroidDevice::Current().toasts().shown();
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].text, LanguageManager::GetStr(1191));
}

TEST_F(PropBarTest, APurchaseOfNoPropForSaleClosesResumesAndChargesNothing) {
    DataManager::SetGold(1000, false);
    Play(20);
    for (const int id : {1005, 1007, 77}) {
        // Paused again for each id. Otherwise the running state left by the previous round would
        // satisfy the last check without any resume.
        GamePlayCtr::Instance().SetCurrentStatus(GameStatus::gamePaused);
        DialogMgr::Instance().ShowDialog(DialogName::DialogGameBuyProp, {id});
        engine.StepSeconds(0.5);
        EXPECT_EQ(Purchase(), nullptr) << id;
        EXPECT_EQ(GamePlayCtr::Instance().CurrentStatus(), GameStatus::gameStarted) << id;
    }
    // Checked once after the loop, so the totals cover all three ids together.
    EXPECT_EQ(DataManager::GetGold(), 1000);
    EXPECT_EQ(DataManager::GetAllPropCount(), 0);
}

// The first flight starts at 0 s and the second at 0.5 s. Nothing is saved at 1.2 s, the first
// reward is in at 1.4 s, and by 2.4 s the second has added its 2, making 3. The last two seconds
// show that neither is saved again.
TEST_F(PropBarTest, ARewardedPropIsSavedOnceWhenItLandsEvenWhenASecondOneFliesBehindIt) {
    Play(20);
    Send(MsgName::GAME_VIEW_FLY_PROP, {1003, 1});
    engine.StepSeconds(0.5);
    Send(MsgName::GAME_VIEW_FLY_PROP, {1003, 2});
    engine.StepSeconds(0.7);
    EXPECT_EQ(DataManager::GetRainbow(), 0) << "still flying";
    engine.StepSeconds(0.2);
    EXPECT_EQ(DataManager::GetRainbow(), 1);
    EXPECT_TRUE(Shown(Slot(1003).badge));
    engine.StepSeconds(1);
    EXPECT_EQ(DataManager::GetRainbow(), 3);
    engine.StepSeconds(2);
    EXPECT_EQ(DataManager::GetRainbow(), 3);
}

TEST_F(PropBarTest, ARewardInTheAirIsSavedAtOnceWhenThePanelGoes) {
    Play(20);
    Send(MsgName::GAME_VIEW_FLY_PROP, {1004, 1});
    // Well before landing, as a flight takes more than 1.2 s in the test above. Closing must save
    // the reward, and the later wait shows that the abandoned flight does not add a second one.
    engine.StepSeconds(0.3);
    Close();
    EXPECT_EQ(DataManager::GetFire(), 1);
    engine.StepSeconds(2);
    EXPECT_EQ(DataManager::GetFire(), 1);
}

TEST_F(PropBarTest, TheRewardedVideosGrantOnlyWhenEarnedAndNeverToAGonePanel) {
    // Holds the latest request's callback, so the test decides when the video counts as earned,
    // even after the panel has gone.
    AdServices::RewardCallback pending;
    std::vector<RewardLocation> asked;
    AdServices ads;
    ads.ShowRv = [&](const Reward& reward, AdServices::RewardCallback earned) {
        asked.push_back(reward.Label);
        pending = std::move(earned);
    };
    AdServices::Set(ads);
    Play(20);
    GlobalData& level = GlobalData::Instance();
    const int shots = level.RemainBubbleShoot();
    Send(MsgName::MSG_SHOW_NOSTEP, {true});
    ASSERT_TRUE(panel->txt_AddStepNum);
    EXPECT_EQ(panel->txt_AddStepNum->text(), "+" + std::to_string(GameSetting::Ins().BuyStepByRVNum))
        << "the button promises what it grants";
    Click("Btn_AddStep");
    ASSERT_EQ(asked, std::vector<RewardLocation>{RewardLocation::AddStepRoundShow});
    EXPECT_EQ(level.RemainBubbleShoot(), shots) << "nothing before it is earned";
    pending({RewardLocation::AddStepRoundShow, 0});
    EXPECT_EQ(level.RemainBubbleShoot(), shots + GameSetting::Ins().BuyStepByRVNum);
    EXPECT_FALSE(Shown(panel->Btn_AddStep));

    Click("Btn_ResidentAddProp");
    ASSERT_EQ(asked.back(), RewardLocation::gameAddProps);
    pending({RewardLocation::gameAddProps, 0});
    // Time for the prop to fly and land, since it is saved on landing. The total over all props is
    // compared because the test does not fix which one is granted.
    engine.StepSeconds(1.5);
    EXPECT_EQ(DataManager::GetAllPropCount(), 1) << "one of the four, locked or not";

    Click("Btn_ResidentAddProp");
    Close();
    // The callback arrives after its panel was closed. It must neither touch the panel nor grant
    // anything, so the total stays at 1.
    pending({RewardLocation::gameAddProps, 0});
    engine.StepSeconds(1.5);
    EXPECT_EQ(DataManager::GetAllPropCount(), 1);
}

}  // namespace
