/*
 * Checks the shop's money paths: weighted draws, the gold chest, the free box with its cooldowns,
 * the ten-video group and the coin and diamond videos. Ad videos are held in a list until a test
 * earns one, dialogs are replaced by recorders, and chosen bus messages are logged, so a test can
 * look at the state before the video, after it and after the reward dialog closes. The close
 * action matters, since the next box and its cooldown follow from it. The stored countdown and the
 * login day have to be in place before ShopManager::Init, which sets up the free box from them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/player/DataManager.h"
#include "data/tables/BoxRewardMid.h"
#include "data/tables/BoxRewardPt.h"
#include "data/tables/PropsConfig.h"
#include "framework/core/IMsgReceiver.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/ProfileMgr.h"
#include "framework/core/Singleton.h"
#include "framework/ui/DialogBase.h"
#include "framework/ui/DialogMgr.h"
#include "framework/ui/FrameworkComponents.h"
#include "platform/data/Resources.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiComponents.h"
#include "screens/AdServices.h"
#include "shell/DebugOptions.h"
#include "shell/ShopServices.h"
#include "shop/ShopLayer.h"
#include "shop/ShopManager.h"
#include "shop/skin/SkinManager.h"
#include "tests/data/FixtureResources.h"
#include "tests/framework/FreshEngine.h"
#include "tests/meta/HomeFixture.h"

namespace {

// Keeps the messages it listens for in the order sent, with their arguments, so a test can check
// which came first.
struct BusLog : IMsgReceiver {
    std::vector<std::pair<std::string, std::vector<std::any>>> sent;
    void Listen(std::string_view name) {
        // The name is copied into the callback, as the view may not outlive this call; `this` is
        // held too, so the log must stay where it is while registered.
        MsgDispatcher::RegisterMsg(
            this, name,
            [this, n = std::string(name)](const std::vector<std::any>& args) { sent.emplace_back(n, args); });
    }
    int Count(std::string_view name) const {
        int n = 0;
        for (const auto& [message, args] : sent) n += message == name;
        return n;
    }
};

// The shop on the shipped tables with recorded dialogs and a rewarded video that waits to be earned.
struct ShopRewardsTest : FreshEngine, ::testing::Test {
    std::vector<HomeOpened> dialogs;
    // Earn leaves entries in place, so the second video offered stays at index 1.
    std::vector<std::pair<Reward, AdServices::RewardCallback>> videos;
    BusLog bus;

    // Component types are registered before the Canvas template is built from them.
    // ShopManager::Init is left to the tests, which can first set the config or stored day they
    // need.
    ShopRewardsTest() {
        platform::RegisterUiComponents();
        RegisterFrameworkComponents();
        if (const auto canvas = platform::Resources().LoadTemplate("Canvas"))
            platform::Instantiate(*canvas)->SetName("Canvas");
        Wire();
        for (std::string_view name :
             {MsgName::MSG_CHANGE_GOLD, MsgName::MSG_CHANGE_DIAMOND, MsgName::MSG_SHOP_RV_REWARD__SUCCESS,
              MsgName::MSG_SHOP_REFRESH_UI, MsgName::SHOW_TAB_REDPOINT})
            bus.Listen(name);
    }
    ~ShopRewardsTest() override { AdServices::Set({}); }

    static ShopManager& Shop() { return ShopManager::Instance(); }
    static void SetBoxCd(std::vector<int> minutes) {
        // Changes a copy and stores it back, so the rest of the config stays; the values are
        // minutes.
        SkinConfig config = DataManager::SkinConfig();
        config.BoxCd = std::move(minutes);
        DataManager::SetSkinConfig(config);
    }
    // As the ad layer ends an earned video: the count goes up, then the requester hears it.
    void Earn(size_t video = 0) {
        // The order matters to a coin roll at ten videos: 10 goes up to 11, then the roll takes
        // off ten and leaves 1.
        DataManager::SetSkinShowIndex(DataManager::SkinShowIndex() + 1);
        videos.at(video).second(videos.at(video).first);
    }
    // A new start of the game on the same data: the day's first when the stored login day is not today.
    void Restart() {
        // Taken out before the reset drops the config, and put back before Init. The day is stored
        // again ahead of Init as well, since that decides whether the free box is ready. The bus
        // log is not registered anew: its registrations outlast the reset.
        const std::vector<int> boxCd = *DataManager::SkinConfig().BoxCd;
        platform::Destroy(&Shop().gameObject());
        engine.Step();
        ResetSingletons();
        Wire();
        SetBoxCd(boxCd);
        DataManager::saveCreateTime();
        ShopManager::Init();
    }
    // What a restart drops: the ad stand-in and the dialog classes.
    void Wire() {
        AdServices ads;
        ads.ShowRv = [this](const Reward& reward, AdServices::RewardCallback callback) {
            videos.emplace_back(reward, std::move(callback));
        };
        AdServices::Set(std::move(ads));
        // Both dialogs get a recorder in place of their real class, so their arguments can be read
        // without their widgets.
        for (DialogName name : {DialogName::DialogShopReward, DialogName::DialogRVProcess}) {
            DialogMgr::Instance().RegisterDialog(
                std::string(ToString(name)), [this](platform::SceneObject& object) -> DialogBase* {
                    auto* dialog = object.AddComponent<HomeRecordingDialog>();
                    dialog->opened = &dialogs;
                    return dialog;
                });
        }
    }
    // Searches from the newest back. The pointer leads into `dialogs`, so it is good until the
    // next dialog is recorded or the list is cleared.
    const HomeOpened* Last(DialogName name) const {
        for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it)
            if (it->name == ToString(name)) return &*it;
        return nullptr;
    }
    // Closes the last chest reward dialog as the player does: its close action runs.
    void CloseReward() {
        const HomeOpened* opened = Last(DialogName::DialogShopReward);
        ASSERT_NE(opened, nullptr);
        // Argument 4 is the close action; the cast throws unless it was stored as exactly this
        // function type.
        std::any_cast<std::function<void()>>(opened->args.at(4))();
    }
    // SaveGold takes a change, not a balance: going from 500 to 300 passes -200.
    static void SetGold(int gold) { DataManager::SaveGold(gold - DataManager::GetGold(), "test", false); }
};

TEST(ShopDrawTest, RunningSumsPickTheFirstWeightPastTheDraw) {
    // Qualities 5 and 3 (the rows of quality 5 share one group): r 0..4 the first group, 5..7 the second.
    for (int r = 0; r < 8; ++r) EXPECT_EQ(ShopManager::PickByRunningSum({5, 3}, r), r < 5 ? 0u : 1u) << r;
    // The running sums are 5 and 8, and a sum must be greater than r: 8 is not past 8, so a draw
    // equal to the total picks nothing.
    EXPECT_EQ(ShopManager::PickByRunningSum({5, 3}, 8), std::nullopt);
    // Within a group each id weighs itself: ids 1 and 2 come at 1/3 and 2/3.
    EXPECT_EQ(ShopManager::PickByRunningSum({1, 2}, 0), 0u);
    EXPECT_EQ(ShopManager::PickByRunningSum({1, 2}, 1), 1u);
    EXPECT_EQ(ShopManager::PickByRunningSum({1, 2}, 2), 1u);
    EXPECT_EQ(ShopManager::PickByRunningSum({}, 0), std::nullopt);
    // Both sums stay 0, which is not past 0, so weights that are all zero pick nothing.
    EXPECT_EQ(ShopManager::PickByRunningSum({0, 0}, 0), std::nullopt);
}

// Chest tables of the test's own, on a seeded draw.
struct ShopTableTest : FreshEngine, ::testing::Test {
    FixtureResources resources;
    ShopTableTest() {
        // A fixed seed makes the draws repeatable, so the tolerances below give the same verdict
        // on each run.
        engine.random().Seed(7);
        // Item 1006 must stay out of this table, or the medium chest below could be granted.
        resources.Write("Data/PropsConfig", R"({"datas":[{"Id":1001},{"Id":1005}]})");
        // Qualities 5, 5, 3 over gold and diamonds; row 4 is a bomb the new player has not unlocked.
        resources.Write("Data/BoxRewardPt", R"({"datas":[
            {"Id":1,"rewardid":1005,"rewardnum":10,"ptboxquality":5},
            {"Id":2,"rewardid":1005,"rewardnum":20,"ptboxquality":5},
            {"Id":3,"rewardid":1006,"rewardnum":1,"ptboxquality":3},
            {"Id":4,"rewardid":1001,"rewardnum":1,"ptboxquality":50}]})");
        // A row whose item has no item row: it can be drawn but not granted.
        resources.Write("Data/BoxRewardMid",
                        R"({"datas":[{"Id":1,"rewardid":1006,"rewardnum":1,"midboxquality":1}]})");
        resources.Write("Data/BoxRewardPro", R"({"datas":[]})");
        // Loads the tables from the files just written, so it has to come after them.
        PropsConfig::Init();
        BoxRewardPt::Init();
        BoxRewardMid::Init();
    }
};

TEST_F(ShopTableTest, TheDrawWeighsQualityGroupsThenIdsAndLeavesLockedPropsOut) {
    std::map<int, int> drawn;
    // The expected counts come to 500, 1000 and 900; chance alone spreads them by about 20 to 24,
    // so 60 leaves room. Counting quality 5 once per row would make the total 13, and letting row
    // 4 in would make it 58.
    constexpr int kDraws = 2400;
    for (int i = 0; i < kDraws; ++i) ++drawn[ShopManager::GetRandomNormalBoxIdByWeight()];
    EXPECT_EQ(drawn.count(4), 0u) << "a locked bomb takes no part and adds nothing to the total";
    // Total 8: quality 5 at 5/8 (ids 1 and 2 at 1/3 and 2/3 of it), quality 3 at 3/8.
    EXPECT_NEAR(drawn[1], kDraws * 5 / 24, 60);
    EXPECT_NEAR(drawn[2], kDraws * 10 / 24, 60);
    EXPECT_NEAR(drawn[3], kDraws * 9 / 24, 60);
}

TEST_F(ShopTableTest, AChestThatCannotBeGrantedIsNotSold) {
    ShopManager::Init();
    ASSERT_EQ(ShopManager::Instance().GetLuckBox2Data().ConfigId, 1);
    const int gold = DataManager::GetGold();
    ShopManager::Instance().GetLuckyBoxRaward2();
    EXPECT_EQ(DataManager::GetGold(), gold) << "no item row for the drawn row: no gold taken";
    EXPECT_EQ(ShopManager::Instance().GetLuckBox3Data().ConfigId, -1) << "an empty table draws nothing";
    ShopManager::Instance().GetLuckyBoxRaward3();
    EXPECT_EQ(DataManager::GetGold(), gold);
}

TEST_F(ShopRewardsTest, TheSecondGoldChestTakesExactlyItsPriceThenGrants) {
    ShopManager::Init();
    // Copied now, because closing the reward dialog may put another box in its place.
    const ShopBoxDataItem box = Shop().GetLuckBox2Data();
    ASSERT_EQ(BoxRewardMid::Get(box.ConfigId)->rewardid, 1005) << "the new player's chest gives gold";
    SetGold(ShopManager::luckyBox2Price);
    // SetGold may itself announce a change; clearing leaves just the purchase in the log.
    bus.sent.clear();
    Shop().GetLuckyBoxRaward2();
    // One message is for the payment and one for the grant. Paying first shows a balance of 0;
    // granting first would not show 0 at any point, as the chest holds gold.
    ASSERT_EQ(bus.Count(MsgName::MSG_CHANGE_GOLD), 2);
    EXPECT_EQ(std::any_cast<int>(bus.sent[0].second.at(0)), 0) << "paid first, down to nothing";
    EXPECT_EQ(DataManager::GetGold(), box.RewardNum);
    const HomeOpened* shown = Last(DialogName::DialogShopReward);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(std::any_cast<int>(shown->args.at(0)), 1);
    CloseReward();
    EXPECT_EQ(bus.Count(MsgName::MSG_SHOP_REFRESH_UI), 1);

    SetGold(ShopManager::luckyBox2Price - 1);
    Shop().GetLuckyBoxRaward2();
    EXPECT_EQ(DataManager::GetGold(), ShopManager::luckyBox2Price - 1)
        << "short of gold: a toast, nothing taken";
}

TEST_F(ShopRewardsTest, LuckyBoxCooldownsStepThroughTheListAndRestartEachDay) {
    // Minutes of wait, one step per claim: nothing for the day's first box, 5 after the first
    // claim, then 10 from there on.
    SetBoxCd({0, 5, 10});
    DataManager::saveCreateTime();
    ShopManager::Init();
    // State 1 is ready, 0 is counting down.
    ASSERT_EQ(Shop().GetLuckBox1Data().State, 1) << "a new day: ready and free";
    Shop().GetLuckyBoxRaward1({});
    EXPECT_TRUE(videos.empty()) << "the day's free claim needs no video";
    CloseReward();
    EXPECT_EQ(DataManager::GetShopLuckyFreeCountDown(), 5 * 60);
    EXPECT_EQ(DataManager::GetShopLuckyBox1State(), 1);
    EXPECT_EQ(Shop().GetLuckBox1Data().State, 0) << "the new box counts down";
    // This call moves on to the next step as well as returning the wait, so it is no plain getter:
    // 5 was used by the claim, 10 comes now and stays.
    EXPECT_EQ(Shop().GetLuckBoxCountDownTime(), 10 * 60);
    EXPECT_EQ(Shop().GetLuckBoxCountDownTime(), 10 * 60) << "the last step repeats";

    // The countdown runs in real time and is stored in whole seconds.
    DataManager::SetShopLuckyFreeCountDown(300);
    Restart();
    EXPECT_EQ(Shop().GetLuckBox1Data().State, 0) << "the same day: still counting from the stored seconds";
    EXPECT_FLOAT_EQ(Shop().GetLuckBox1Data().CountDownTime, 300);
    // 300 less 0.5 is 299.5, stored as 299 with the fraction cut off.
    engine.Step(0.5);
    EXPECT_EQ(DataManager::GetShopLuckyFreeCountDown(), 299);
    bus.sent.clear();
    // Takes the remaining 299.5 s below zero: the box turns ready, the stored value becomes -1 and
    // the tab's red point is announced once.
    engine.Step(300);
    EXPECT_EQ(Shop().GetLuckBox1Data().State, 1);
    EXPECT_EQ(DataManager::GetShopLuckyFreeCountDown(), -1);
    EXPECT_EQ(bus.Count(MsgName::SHOW_TAB_REDPOINT), 1);
    // The day's free claim is already stored as used, so a ready box now asks for a video.
    Shop().GetLuckyBoxRaward1([](const Reward&) {});
    ASSERT_EQ(videos.size(), 1u) << "taken today: the claim needs a video";
    EXPECT_EQ(videos[0].first.Label, RewardLocation::CommonChest);
    EXPECT_EQ(Shop().GetLuckBoxCountDownTime(), 5 * 60) << "after a restart the steps begin at the second";

    // Nudge the stored day back so the next start is a new day's first.
    ProfileMgr::SaveInt("key_data_login_day", -1);
    DataManager::SetShopLuckyFreeCountDown(300);
    Restart();
    EXPECT_EQ(Shop().GetLuckBox1Data().State, 1) << "a new day finds it ready, whatever was stored";
    EXPECT_EQ(DataManager::GetShopLuckyBox1State(), 0);

    SetBoxCd({30});
    EXPECT_EQ(Shop().GetLuckBoxCountDownTime(), 30 * 60);
    EXPECT_EQ(Shop().GetLuckBoxCountDownTime(), 30 * 60);
    SetBoxCd({});
    EXPECT_EQ(Shop().GetLuckBoxCountDownTime(), 0) << "an empty list: no countdown";
}

TEST_F(ShopRewardsTest, TheChestRewardGrantsTheCountingLuckyBoxAndRestartsItsCooldown) {
    SetBoxCd({0, 5, 10});
    // A countdown still running at Init puts the box in state 0, which the reward has to cut
    // short.
    DataManager::SetShopLuckyFreeCountDown(120);
    ShopManager::Init();
    // Type 2 offers the lucky chest; the tests below use 0 for coins and 1 for diamonds.
    ShopManager::SetRvRewardType(2);
    const ShopBoxDataItem box = Shop().GetLuckBox1Data();
    ASSERT_EQ(box.State, 0);
    const int wealth = DataManager::GetGold() + DataManager::GetDiamond();
    platform::SceneObject& view = *platform::SceneObject::Create("ChestView");
    int refreshed = 0;
    Shop().GetRvReward(ShopManager::RvRewardFor(view, [&] { ++refreshed; }));
    ASSERT_EQ(videos.size(), 1u);
    EXPECT_EQ(videos[0].first.Amount, 1);
    Earn();
    // A new player's box pays gold or diamonds, so the sum rises by its number either way.
    EXPECT_EQ(DataManager::GetGold() + DataManager::GetDiamond(), wealth + box.RewardNum);
    EXPECT_EQ(refreshed, 1);
    CloseReward();
    EXPECT_EQ(DataManager::GetShopLuckyFreeCountDown(), 5 * 60) << "the countdown restarts at the next step";
    EXPECT_EQ(bus.Count(MsgName::MSG_SHOP_RV_REWARD__SUCCESS), 1) << "a new reward type";
}

TEST_F(ShopRewardsTest, TheCrazyGroupIsClaimedAtTenVideosAndStartsAgain) {
    ShopManager::Init();
    DataManager::SetSkinShowIndex(9);
    Shop().GetCrazyBoxReward();
    EXPECT_EQ(Last(DialogName::DialogShopReward), nullptr) << "nine videos: not yet";
    EXPECT_EQ(Shop().GetCrazyBoxData().State(), 0);
    DataManager::SetSkinShowIndex(10);
    // The state follows the stored count at once, without a new Init or draw.
    EXPECT_EQ(Shop().GetCrazyBoxData().State(), 1);
    Shop().GetCrazyBoxReward();
    EXPECT_EQ(DataManager::SkinShowIndex(), 0);
    const HomeOpened* shown = Last(DialogName::DialogShopReward);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(std::any_cast<int>(shown->args.at(0)), 0);
    EXPECT_EQ(std::any_cast<std::shared_ptr<ShopBoxGroup>>(shown->args.at(1))->boxLst.size(), 3u);
    // The progress text is built after the ten videos are taken off, hence 0 and not 10.
    EXPECT_EQ(std::any_cast<std::string>(shown->args.at(2)), "0/10");
    CloseReward();
    EXPECT_EQ(Shop().GetCrazyBoxData().boxLst.size(), 3u) << "a fresh group";
    EXPECT_EQ(Shop().GetCrazyBoxData().State(), 0);
}

TEST_F(ShopRewardsTest, ACoinRollAtRvIndexEmptiesTheProgressOnlyWhenItsVideoIsEarned) {
    ShopManager::Init();
    ShopManager::SetRvRewardType(0);
    DataManager::SetSkinShowIndex(10);
    Shop().GetRvReward(ShopManager::RvRewardFor(*platform::SceneObject::Create("View"), {}));
    ASSERT_EQ(videos.size(), 1u);
    EXPECT_EQ(videos[0].first.Label, RewardLocation::SkinGetCoin);
    const std::vector<int>& topCoins = DataManager::SkinConfig().GetCoin.back().Coins;
    EXPECT_NE(std::find(topCoins.begin(), topCoins.end(), videos[0].first.Amount), topCoins.end())
        << "at RvIndex the last band pays";
    EXPECT_EQ(DataManager::SkinShowIndex(), 10) << "no video earned yet: the progress stays";

    const int gold = DataManager::GetGold();
    Earn();
    EXPECT_EQ(DataManager::SkinShowIndex(), 1) << "the roll's ten are taken off; the earned video counts";
    EXPECT_EQ(DataManager::GetGold(), gold + videos[0].first.Amount);
}

TEST_F(ShopRewardsTest, DiamondRollsCountOnlyFromTheDaysLaterRuns) {
    SkinConfig config = DataManager::SkinConfig();
    // Rolls up to the third of the day pay 5, later ones pay 2.
    config.GetDiamond = GetDiamond{3, 5, 2};
    DataManager::SetSkinConfig(config);
    DataManager::saveCreateTime();
    ASSERT_TRUE(DataManager::IsCurDayLogin());
    ShopManager::Init();
    // Four rolls would run past the limit of three if they counted; in the day's first run the
    // number stays at 1.
    for (int i = 0; i < 4; ++i) {
        const ShopManager::RvRoll roll = ShopManager::RollDiamond();
        EXPECT_EQ(roll.amount, 5) << "the day's first run: every roll counts as the first";
        ShopManager::ApplyRoll(roll);
    }
    EXPECT_EQ(DataManager::CurGetDiamondNum(), 1);

    // The reset drops the config, so it is set again; storing the day a second time is what makes
    // this run a later one.
    ResetSingletons();  // a later run of the same day
    DataManager::SetSkinConfig(config);
    DataManager::saveCreateTime();
    ASSERT_FALSE(DataManager::IsCurDayLogin());
    std::vector<int> amounts;
    for (int i = 0; i < 3; ++i) {
        const ShopManager::RvRoll roll = ShopManager::RollDiamond();
        amounts.push_back(roll.amount);
        ShopManager::ApplyRoll(roll);
    }
    // Counting goes on from 1: the rolls bring it to 2, 3 and 4, and 4 is past the limit of 3, so
    // the last one pays 2.
    EXPECT_EQ(amounts, (std::vector<int>{5, 5, 2}));
    EXPECT_EQ(ShopManager::RollDiamond().amount, 2);
    EXPECT_EQ(DataManager::CurGetDiamondNum(), 4) << "a roll whose video is not earned counts nothing";
}

TEST_F(ShopRewardsTest, TheSkinScreensVideosRollOfferAndApplyOnlyWhenEarned) {
    SkinConfig config = DataManager::SkinConfig();
    config.GetDiamond = GetDiamond{3, 5, 2};
    DataManager::SetSkinConfig(config);
    ShopManager::Init();
    const int count = DataManager::CurGetDiamondNum();
    std::vector<Reward> heard;
    const int amount =
        SkinManager::Instance().GetDiamondByRv([&heard](const Reward& r) { heard.push_back(r); });
    ASSERT_EQ(videos.size(), 1u);
    EXPECT_EQ(videos[0].first.Label, RewardLocation::SkinGetDiamond);
    EXPECT_EQ(videos[0].first.Amount, amount);
    EXPECT_EQ(DataManager::CurGetDiamondNum(), count) << "nothing changes before the video is earned";
    Earn();
    EXPECT_NE(DataManager::CurGetDiamondNum(), count) << "the earned video applies the roll";
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].Amount, amount);

    DataManager::SetSkinShowIndex(10);
    const int coins = SkinManager::Instance().GetCoinByRv({});
    ASSERT_EQ(videos.size(), 2u);
    EXPECT_EQ(videos[1].first.Label, RewardLocation::SkinGetCoin);
    EXPECT_EQ(videos[1].first.Amount, coins);
    EXPECT_EQ(DataManager::SkinShowIndex(), 10);
    Earn(1);
    EXPECT_EQ(DataManager::SkinShowIndex(), 1) << "a video offered without a callback still applies its roll";
}

TEST_F(ShopRewardsTest, ACoinVideoPaysShowsTheProgressAndRerollsTheType) {
    ShopManager::Init();
    const int gold = DataManager::GetGold();
    bus.sent.clear();
    // Handed over directly rather than through Earn, so the video count stays at 0 and the toast
    // reads "0/10".
    Shop().HandleRvReward({RewardLocation::SkinGetCoin, 120});
    EXPECT_EQ(DataManager::GetGold(), gold + 120);
    // The balance is announced before the success message, so a listener to the second already
    // finds the new gold.
    ASSERT_EQ(bus.sent.size(), 2u);
    EXPECT_EQ(bus.sent[0].first, MsgName::MSG_CHANGE_GOLD);
    EXPECT_EQ(bus.sent[1].first, MsgName::MSG_SHOP_RV_REWARD__SUCCESS);
    const HomeOpened* toast = Last(DialogName::DialogRVProcess);
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(std::any_cast<std::string>(toast->args.at(1)), "0/10");
    EXPECT_TRUE(DialogMgr::Instance().isShowDialog(DialogName::DialogRVProcess));
    engine.StepSeconds(2.5);
    EXPECT_FALSE(DialogMgr::Instance().isShowDialog(DialogName::DialogRVProcess)) << "gone after two seconds";

    DataManager::SetSkinShowIndex(10);
    dialogs.clear();
    Shop().RVProcessShowTopUI(true);
    EXPECT_TRUE(dialogs.empty()) << "no toast once the group is ready";
    Shop().HandleRvReward({RewardLocation::DailyReward, 50});
    EXPECT_EQ(DataManager::GetGold(), gold + 120) << "not a shop label";
}

TEST_F(ShopRewardsTest, ARewardLandingAfterItsViewIsGoneIsStillPaid) {
    ShopManager::Init();
    ShopManager::SetRvRewardType(1);
    platform::SceneObject* view = platform::SceneObject::Create("ChestView");
    int refreshed = 0;
    // The view is handed over with its refresh, which is tied to the view's life; the payment is
    // not.
    Shop().GetRvReward(ShopManager::RvRewardFor(*view, [&] { ++refreshed; }));
    ASSERT_EQ(videos.size(), 1u);
    EXPECT_EQ(videos[0].first.Label, RewardLocation::SkinGetDiamond);
    platform::Destroy(view);
    engine.Step();
    const int diamonds = DataManager::GetDiamond();
    Earn();
    EXPECT_EQ(DataManager::GetDiamond(), diamonds + videos[0].first.Amount);
    EXPECT_EQ(refreshed, 0) << "nothing is sent to the destroyed view";
}

// The shop's debug options: the free lucky box ready again, the crazy box's index at 9, the daily
// reward's video count at 0, and the skin screen's two videos offered.
TEST_F(ShopRewardsTest, TheShopDebugOptionsRenewTheBoxesAndOfferTheSkinVideos) {
    // Fills in the shop's debug options, so it has to come before they are called.
    ShopLayer::Install();
    DebugOptions& options = DebugOptions::Current();
    SetBoxCd({0, 5});
    DataManager::saveCreateTime();
    ShopManager::Init();
    Shop().GetLuckyBoxRaward1({});
    CloseReward();
    ASSERT_EQ(Shop().GetLuckBox1Data().State, 0);
    // Puts back three things together: the state, the stored countdown and the mark for the day's
    // free claim.
    options.LuckyBox1Reset();
    EXPECT_EQ(Shop().GetLuckBox1Data().State, 1);
    EXPECT_EQ(DataManager::GetShopLuckyFreeCountDown(), 0);
    EXPECT_EQ(DataManager::GetShopLuckyBox1State(), 0);

    options.CrazyBoxReset();
    EXPECT_EQ(DataManager::SkinShowIndex(), 9);
    DataManager::SetDailyRvIndex(3);
    options.DailyRewardClearIndex();
    EXPECT_EQ(DataManager::DailyRvIndex(), 0);

    options.GetCoin();
    options.GetDiamond();
    ASSERT_EQ(videos.size(), 2u);
    EXPECT_EQ(videos[0].first.Label, RewardLocation::SkinGetCoin);
    EXPECT_EQ(videos[1].first.Label, RewardLocation::SkinGetDiamond);
    // This fixture's destructor clears the ad services alone, so what Install set is cleared here.
    ShopServices::Set({});
}

}  // namespace
