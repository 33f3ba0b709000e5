/*
 * Drives the paged home through the messages and clicks that reach it in the game and reads the
 * result from its labels, tabs, page index and recorded dialogs. PagedHome prepares a player who
 * has seen the tutorials, OpenMap creates the panel, and the tests then send messages and step the
 * engine to let animations and delays run. Player data must be set before OpenMap where the panel
 * reads it during set-up. Many checks come in pairs, just before and just after a delay, so the
 * step lengths are part of what is tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HomeFixture.h"
#include "data/player/DataManager.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/StringAddUnit.h"
#include "meta/MapListViewMgr.h"
#include "meta/PanelMap.h"
#include "screens/AdServices.h"

namespace {

using Names = std::vector<std::string>;

// The paged home on a fresh game; the dialogs it opens are recorded, and so are the shop's reward
// messages it sends.
struct PagedHome : HomeFixture, IMsgReceiver {
    // Null until OpenMap, and not to be used once another panel has taken the map's place.
    PanelMap* home = nullptr;
    std::vector<VoidDelegate::Params> shopRewards;

    PagedHome() {
        for (const char* name : {"DialogDayReward", "DialogSkinGuide", "DialogDailyChallengeGuide"}) {
            DialogMgr::Instance().RegisterDialog(name, [this](platform::SceneObject& object) -> DialogBase* {
                auto* dialog = object.AddComponent<HomeRecordingDialog>();
                dialog->opened = &dialogs;
                return dialog;
            });
        }
        MsgDispatcher::RegisterMsg(this, MsgName::MSG_SHOP_RV_REWARD__SUCCESS,
                                   [this](const VoidDelegate::Params& a) { shopRewards.push_back(a); });
        // Both tutorials count as seen by default; otherwise one could open during a test about
        // something else. Tests about tutorials set these flags back.
        DataManager::SetIsShowChallengeGuide(true);
        DataManager::SetIsShowSkinGuide(true);
    }
    ~PagedHome() override {
        // The handler captures this fixture, so it has to be cancelled before the fixture is gone;
        // the flag below is global and would carry over into the next test.
        MsgDispatcher::CancelLogicMsg(this, MsgName::MSG_SHOP_RV_REWARD__SUCCESS);
        GlobalData::SkinGuideClickClose = false;
    }

    // Opens the panel and runs one frame before handing it out. The result is null if the current
    // panel is not a PanelMap, which is why the tests assert on it.
    PanelMap* OpenMap() {
        PanelMgr::Instance().SwitchingPanel("PanelMap", {false});
        home = dynamic_cast<PanelMap*>(PanelMgr::Instance().current());
        engine.Step();
        return home;
    }
    // This is the page nearest to the scroll position, not the one being scrolled to, so it still
    // gives the old page early in an animated snap.
    int Page() const { return home->PanelListView->CurSnapNearestItemIndex(); }
    void Send(std::string_view message, VoidDelegate::Params args) {
        MsgDispatcher::SendMsg(nullptr, message, args);
    }
    void Rewarded(RewardLocation label, int amount) { Send(MsgName::MSG_REWARD, {Reward{label, amount}}); }
    int Count(const std::string& name) const {
        int n = 0;
        for (const HomeOpened& o : dialogs) n += o.name == name;
        return n;
    }
    const std::string& GoldText() const { return home->Text_Gold->text(); }
};

}  // namespace

TEST_F(PagedHome, OpensOnTheGamePageWithBalancesAndTabs) {
    DataManager::SetGold(12345, false);
    ASSERT_NE(OpenMap(), nullptr);
    // Asserted rather than expected, because the lines below index into the dots.
    ASSERT_EQ(home->dots().size(), 3u);
    EXPECT_EQ(Page(), PanelMap::kGamePage);
    EXPECT_EQ(GoldText(), StringAddUnit::AddUnit(12345));
    EXPECT_EQ(home->Text_Diamond->text(), "0");
    EXPECT_TRUE(home->dots()[1].mDotBig->activeSelf());
    EXPECT_FALSE(home->dots()[1].mDotSmall->activeSelf());
    EXPECT_TRUE(home->dots()[0].mDotSmall->activeSelf());
    EXPECT_NE(MapListViewMgr::Ins.Get(), nullptr) << "the game page holds the home controller";

    // The stored gold is still 12345, so 77 shows that the label takes the amount carried by the
    // message and does not read the balance again.
    Send(MsgName::MSG_CHANGE_GOLD, {77});
    EXPECT_EQ(GoldText(), "77");
    Send(MsgName::MSG_CHANGE_DIAMOND, {123456});
    EXPECT_EQ(home->Text_Diamond->text(), StringAddUnit::AddUnit(123456));
}

// What a reward message of amount 30 must change for one label.
struct RewardCase {
    RewardLocation label;
    int goldGained;
    int diamondsGained;
    bool dayReward;
};

class PagedHomeRewards : public PagedHome, public ::testing::WithParamInterface<RewardCase> {};

// Gold is compared as a difference because a new player already owns some, whereas diamonds start
// at 0. A label that belongs to another screen must leave everything untouched, as the
// AddStepLevelFail case checks.
TEST_P(PagedHomeRewards, PayByTheirLabel) {
    const RewardCase& c = GetParam();
    ASSERT_NE(OpenMap(), nullptr);
    const int gold = DataManager::GetGold();
    Rewarded(c.label, 30);
    EXPECT_EQ(DataManager::GetGold() - gold, c.goldGained);
    EXPECT_EQ(DataManager::GetDiamond(), c.diamondsGained);
    EXPECT_EQ(Count("DialogDayReward"), c.dayReward ? 1 : 0);
    EXPECT_EQ(DataManager::DailyRvIndex(), c.dayReward ? 1 : 0);
    EXPECT_EQ(CountEvent("daily_rewards"), c.dayReward ? 1 : 0);
    EXPECT_EQ(shopRewards.size(), c.dayReward ? 1u : 0u);
    // Cases that pay no gold have no coin_get event of their own to inspect.
    if (c.goldGained > 0) {
        EXPECT_EQ(LastEventOf("coin_get")["coin_location"], "皮肤观看RV");
    }
}

INSTANTIATE_TEST_SUITE_P(Labels, PagedHomeRewards,
                         ::testing::Values(RewardCase{RewardLocation::SkinGetCoin, 30, 0, false},
                                           RewardCase{RewardLocation::SkinGetDiamond, 0, 30, false},
                                           RewardCase{RewardLocation::DailyReward, 0, 0, true},
                                           RewardCase{RewardLocation::AddStepLevelFail, 0, 0, false}));

TEST_F(PagedHome, TheFourthDailyRewardOpensTheDialogWithoutEvent) {
    // The parameterised test goes from index 0 to 1 and expects the event and the shop message;
    // going from 3 to 4 the index still advances and the dialog still opens, but both of those are
    // left out.
    DataManager::SetDailyRvIndex(3);
    ASSERT_NE(OpenMap(), nullptr);
    Rewarded(RewardLocation::DailyReward, 0);
    EXPECT_EQ(DataManager::DailyRvIndex(), 4);
    EXPECT_EQ(Count("DialogDayReward"), 1);
    EXPECT_EQ(CountEvent("daily_rewards"), 0);
    EXPECT_TRUE(shopRewards.empty());
}

TEST_F(PagedHome, CoinsFlyAndTheBalanceCountsUp) {
    DataManager::SetGold(9990, false);
    ASSERT_NE(OpenMap(), nullptr);
    Rewarded(RewardLocation::SkinGetCoin, 25);
    // The grant is stored at once, 9990 + 25 = 10015, while the label keeps the old value until
    // the animation moves it. Code that needs the balance must read the data, not the label.
    EXPECT_EQ(DataManager::GetGold(), 10015);
    EXPECT_EQ(GoldText(), StringAddUnit::AddUnit(9990)) << "no change message";
    engine.StepSeconds(0.55);
    EXPECT_EQ(home->trs_flys->childCount(), 10u);
    EXPECT_TRUE(home->trs_flys->activeSelf());
    EXPECT_EQ(GoldText(), StringAddUnit::AddUnit(9990)) << "the counter waits 0.5 s more";
    engine.StepSeconds(0.5 + 0.5);
    // The clock is at 1.55 s, inside the count-up. A label that jumped straight to the end would
    // give 10015 and fail the upper bound.
    const int midway = std::stoi(GoldText());
    EXPECT_GT(midway, 9990);
    EXPECT_LT(midway, 10015);
    engine.StepSeconds(0.6);
    EXPECT_EQ(GoldText(), StringAddUnit::AddUnit(10015));
    engine.StepSeconds(0.1);  // the last coin leaves 0.9 s after the first and flies 0.8 s
    // Every coin has arrived: hidden, with an arrival effect beside the effect template.
    for (platform::SceneObject* coin : home->trs_flys->children()) EXPECT_FALSE(coin->activeSelf());
    // Ten arrival effects, one for each coin, plus the template they were made from.
    EXPECT_EQ(home->trs_eff_Gold->parent()->childCount(), 11u);

    // A second grant clears the leftovers first, and above 10000 the balance jumps.
    DataManager::SetGold(20000, false);
    Rewarded(RewardLocation::SkinGetCoin, 3);
    // Checked before any step, so the old effects are removed within the message call itself; only
    // the template is left.
    EXPECT_EQ(home->trs_eff_Gold->parent()->childCount(), 1u);
    engine.StepSeconds(0.55);
    // A reward of 3 sends three coins, while the reward of 25 sent ten, so the number of coins
    // follows the amount only up to a limit.
    EXPECT_EQ(home->trs_flys->childCount(), 3u);
    engine.StepSeconds(0.5);
    EXPECT_EQ(GoldText(), StringAddUnit::AddUnit(20003));
}

TEST_F(PagedHome, FarPagesJumpAndNearOnesSnap) {
    ASSERT_NE(OpenMap(), nullptr);
    // Page 0 is next to the opening page 1, so the list scrolls there and needs time to arrive.
    Send(MsgName::CHANGE_MAP_TAB, {0});
    engine.StepSeconds(1);
    ASSERT_EQ(Page(), 0);
    EXPECT_TRUE(home->dots()[0].mDotBig->activeSelf());

    // From page 0 to page 2 is a distance of two, which skips the animation.
    Send(MsgName::CHANGE_MAP_TAB, {2});
    EXPECT_EQ(Page(), 2) << "a jump, within the call";
    EXPECT_TRUE(home->dots()[2].mDotBig->activeSelf());
    EXPECT_FALSE(home->dots()[0].mDotBig->activeSelf());
    engine.StepSeconds(0.6);
    EXPECT_NEAR(home->SelectTab->transform().position().x,
                home->dots()[2].mDotElemRoot->transform().position().x, 1e-3);

    // The first message jumps from 2 to 0 and the second starts a snap to the neighbour; both are
    // handled before a frame runs, so the position read next is that of page 0.
    Send(MsgName::CHANGE_MAP_TAB, {0});
    Send(MsgName::CHANGE_MAP_TAB, {1});
    const double start = home->PanelListView->scrollPosition();
    engine.Step();
    // One frame has moved the scroll position but not past the middle between the pages, hence the
    // old index together with a larger position.
    EXPECT_EQ(Page(), 0) << "an animated snap starts from where it is";
    EXPECT_GT(home->PanelListView->scrollPosition(), start);
    engine.StepSeconds(1);
    EXPECT_EQ(Page(), 1);

    Send(MsgName::CHANGE_MAP_TAB, {5});  // no such page
    engine.StepSeconds(1);
    EXPECT_EQ(Page(), 1);
}

TEST_F(PagedHome, LockedSkinsShowTheTipAndKeepTheirRedPoints) {
    SetLevel(5);
    ASSERT_NE(OpenMap(), nullptr);
    // A click on a locked tab replaces the page change with a tip that names the level needed, 12;
    // the page stays at 1 even after the time a snap would take.
    home->OnDotClicked(2);
    ASSERT_TRUE(home->UnLock_Skin_Tip->activeSelf());
    EXPECT_NE(home->Text_UnLock_Skin_Tip->text().find("12"), std::string::npos)
        << home->Text_UnLock_Skin_Tip->text();
    engine.StepSeconds(1);
    EXPECT_EQ(Page(), 1);
    EXPECT_TRUE(home->UnLock_Skin_Tip->activeSelf());
    // The tip is still up at 1 s and gone at 1.6 s, so its lifetime lies between the two.
    engine.StepSeconds(0.6);
    EXPECT_FALSE(home->UnLock_Skin_Tip->activeSelf());
    EXPECT_EQ(Page(), 1);

    // At level 5 the request shows no red point on either of these tabs, in contrast to the same
    // message at level 30 in the next test.
    Send(MsgName::SHOW_TAB_REDPOINT, {0, true});
    Send(MsgName::SHOW_TAB_REDPOINT, {2, true});
    for (const DotElem& dot : home->dots()) EXPECT_FALSE(dot.mDotSmall->Find("Image_RedPoint")->activeSelf());

    // A tab of the unlocked tabs changes the page through the tab message.
    home->OnDotClicked(0);
    engine.StepSeconds(1);
    EXPECT_EQ(Page(), 0);
}

TEST_F(PagedHome, UnlockedSkinsShowRedPointsOnBothDots) {
    SetLevel(30);
    ASSERT_NE(OpenMap(), nullptr);
    Send(MsgName::SHOW_TAB_REDPOINT, {2, true});
    const DotElem& skin = home->dots()[2];
    EXPECT_TRUE(skin.mDotSmall->Find("Image_RedPoint")->activeSelf());
    // A tab swaps between its small and big form when selected, so both carry the mark and both
    // have to be updated.
    EXPECT_TRUE(skin.mDotBig->Find("Image_RedPoint")->activeSelf());
    Send(MsgName::SHOW_TAB_REDPOINT, {7, true});  // no such tab: ignored
    Send(MsgName::SHOW_TAB_REDPOINT, {2, false});
    EXPECT_FALSE(skin.mDotBig->Find("Image_RedPoint")->activeSelf());
    home->OnDotClicked(2);
    EXPECT_FALSE(home->UnLock_Skin_Tip->activeSelf());
}

struct GuideCase {
    bool challengeShown;  // the challenge tutorial was already seen
    bool skinShown;
    // Empty when no tutorial may start.
    Names expected;
};

class PagedHomeGuides : public PagedHome, public ::testing::WithParamInterface<GuideCase> {};

// When both are unseen the challenge tutorial wins and the skin tutorial is left out, not queued
// behind it.
TEST_P(PagedHomeGuides, AtMostOneStartsASecondAfterSetUp) {
    const GuideCase& c = GetParam();
    SetLevel(30);
    Configure([](CommConfigBean& config) { config.DailyChallenge = true; });
    // Replaces the values from the fixture's constructor, and comes before OpenMap so that the
    // panel finds them during set-up.
    DataManager::SetIsShowChallengeGuide(c.challengeShown);
    DataManager::SetIsShowSkinGuide(c.skinShown);
    ASSERT_NE(OpenMap(), nullptr);
    const auto guides = [this] {
        Names names;
        // Dialogs of other kinds are recorded in the same list, so only the two tutorials are
        // compared.
        for (const HomeOpened& o : dialogs)
            if (o.name == "DialogSkinGuide" || o.name == "DialogDailyChallengeGuide") names.push_back(o.name);
        return names;
    };
    engine.StepSeconds(0.9);
    EXPECT_EQ(guides(), Names{});
    engine.StepSeconds(0.2);
    EXPECT_EQ(guides(), c.expected);
    if (!c.expected.empty() && c.expected[0] == "DialogSkinGuide") {
        const HomeOpened* skin = nullptr;
        for (const HomeOpened& o : dialogs)
            if (o.name == "DialogSkinGuide") skin = &o;
        ASSERT_NE(skin, nullptr);
        EXPECT_EQ(std::any_cast<platform::Ref<platform::SceneObject>>(skin->args[0])->name(), "Skin");
        EXPECT_EQ(std::any_cast<int>(skin->args[4]), 1265);
        EXPECT_TRUE(GlobalData::EnterSkinGuide);
        // any_cast by value copies the callback out of the record, so it stays alive during the
        // call even if the call opens another dialog and the record list grows.
        std::any_cast<std::function<void()>>(skin->args[3])();  // the tap
        EXPECT_TRUE(DataManager::IsShowSkinGuide());
        EXPECT_TRUE(GlobalData::SkinGuideClickClose);
        engine.StepSeconds(1);
        EXPECT_EQ(Page(), PanelMap::kSkinPage);
    }
}

INSTANTIATE_TEST_SUITE_P(Tutorials, PagedHomeGuides,
                         ::testing::Values(GuideCase{false, false, {"DialogDailyChallengeGuide"}},
                                           GuideCase{true, false, {"DialogSkinGuide"}},
                                           GuideCase{true, true, {}}));

TEST_F(PagedHome, NoTutorialOpensAfterThePanelIsGone) {
    SetLevel(30);
    DataManager::SetIsShowSkinGuide(false);
    ASSERT_NE(OpenMap(), nullptr);
    // Shows that the tutorial was already due, without which the later count of 0 would prove
    // nothing.
    EXPECT_TRUE(GlobalData::EnterSkinGuide);
    PanelMgr::Instance().SwitchingPanel(std::string(), {});
    // Runs past the one-second delay, so a timer that outlived the panel would have opened the
    // dialog by now.
    engine.StepSeconds(1.5);
    EXPECT_EQ(Count("DialogSkinGuide"), 0);
    // Its messages went with it.
    Rewarded(RewardLocation::SkinGetCoin, 10);
    // A new player's 1000; a handler still registered would have made it 1010.
    EXPECT_EQ(DataManager::GetGold(), 1000);
}
