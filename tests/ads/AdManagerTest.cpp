/*
 * Drives AdManager's public calls against the simulated MAX SDK and checks who is told, how often
 * and in what order. The fixture starts the ad layer and steps the engine until the units are
 * loaded; a test then shows an ad, steps past its end and looks at the callbacks, the reward
 * messages and the SDK's journal. Many of the switches involved are static, so the fixture's
 * destructor puts them back for the suites that follow.
 */
#include "ads/AdManager.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "ads/MaxAppOpenAd.h"
#include "ads/MaxMRECsAd.h"
#include "ads/MaxManager.h"
#include "ads/RadicalAdMgr.h"
#include "data/analytics/AFManager.h"
#include "data/backend/CommHttpManager.h"
#include "data/backend/UserNetInfo.h"
#include "data/player/DataManager.h"
#include "framework/core/IMsgReceiver.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/ProfileMgr.h"
#include "platform/net/Reachability.h"
#include "platform/scene/BindTo.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdk/MaxSdk.h"
#include "play/GamePlayCtr.h"
#include "screens/AdServices.h"
#include "shell/Main.h"
#include "tests/framework/DialogFixture.h"

using platform::Json;
using platform::MaxSdk;

namespace {

// Hears "MSG_REWARD" and notes it in the shared order list.
struct RewardEar : IMsgReceiver {
    // Not owned; it has to be set before a reward message arrives, because the handler writes
    // through it unchecked.
    std::vector<std::string>* order = nullptr;
    std::vector<Reward> heard;

    void Listen() {
        MsgDispatcher::RegisterMsg(this, MsgName::MSG_REWARD, [this](const VoidDelegate::Params& args) {
            heard.push_back(std::any_cast<Reward>(args.at(0)));
            order->push_back("message");
        });
    }
    // The handler captures this object, so it is cancelled before the object goes.
    ~RewardEar() override { MsgDispatcher::CancelLogicMsg(this, MsgName::MSG_REWARD, true); }
};

// A view offering a reward: it binds the ad's callback to itself, as every view must (the video may end
// after the view is gone).
class RewardView : public platform::Component {
  public:
    // Points to a counter outside the view, so a test can still read it after destroying the view.
    int* granted = nullptr;
    void Offer(const Reward& reward) {
        AdManager::ShowRv(reward, platform::BindTo<const Reward&>(
                                      *this, [this](const Reward& r) { *granted += r.Amount; }));
    }
};

class AdManagerTest : public ::testing::Test, protected DialogTestBase {
  protected:
    AdManagerTest() {
        AdManager::IsPlayedInter = false;  // process-wide: another suite's interstitial may have set it
        AdManager::InitSdk();
        MaxManager::Init(true, true);  // no tag service here
        engine().StepSeconds(4);       // every unit loaded
        // Set before Listen, so the handler has a list to write to from its first message on.
        ear.order = &order;
        ear.Listen();
    }
    // Each of these is shared by the whole process; a switch left off or a service left installed
    // would change the outcome of later tests.
    ~AdManagerTest() override {
        AdManager::IsShowAdSet = true;
        AdManager::IsPlayedInter = false;
        RadicalAdMgr::Reset();
        platform::Reachability::Set(std::nullopt);
        AdServices::Set({});
        MaxManager::Reset();
        AFManager::conversionReceiver = nullptr;
    }

    MaxSdk& ads() { return MaxSdk::Current(); }
    platform::Engine& engine() { return fresh.engine; }
    // The interstitial gate reads the level from the saved user info, so saving is enough to move
    // a test above or below it.
    void SetLevel(int level) {
        UserNetInfo info;
        info.CurrentLevel = level;
        CommHttpManager::SaveUserInfo(info, false);
    }
    // Counts every show call of the format, whatever its result code, so 0 means that the SDK was
    // not even asked.
    size_t Shows(const std::string& format) {
        size_t count = 0;
        for (const Json& line : ads().Journal())
            count += line.value("format", "") == format && line["call"] == "show";
        return count;
    }

    std::vector<std::string> order;
    // Declared after the list it points to, so it is destroyed first and stops listening while the
    // list still exists.
    RewardEar ear;
};

TEST_F(AdManagerTest, AnEarnedRewardCallsBackThenTellsTheBusAndNothingElseDoes) {
    const Reward chest{RewardLocation::CommonChest, 30};
    // The same video runs twice, first closing without a reward and then earning one, so a single
    // callback and a single message must come from the second run.
    for (const auto timing : {MaxSdk::RewardTiming::Never, MaxSdk::RewardTiming::BeforeClose}) {
        ads().script().units.reward = timing;
        AdManager::ShowRv(chest, [this](const Reward& r) {
            EXPECT_EQ(r.Amount, 30);
            order.push_back("callback");
        });
        // Long enough for a shown ad to run and close, which is when its outcome is known.
        engine().StepSeconds(1.2);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"callback", "message"})) << "only the earned video rewards";
    ASSERT_EQ(ear.heard.size(), 1u);
    EXPECT_EQ(ear.heard[0].Label, RewardLocation::CommonChest);
    EXPECT_EQ(DataManager::SkinShowIndex(), 1);
}

TEST_F(AdManagerTest, ARewardBoundToAViewThatWentIsNotGrantedButStillAnnounced) {
    int granted = 0;
    auto* view = platform::SceneObject::Create("View")->AddComponent<RewardView>();
    view->granted = &granted;
    view->Offer({RewardLocation::rvCoins, 5});
    engine().StepSeconds(1.2);
    EXPECT_EQ(granted, 5);

    view->Offer({RewardLocation::rvCoins, 5});
    // The view goes while its video is still running, so the reward arrives with its owner already
    // destroyed.
    platform::Destroy(&view->gameObject());
    engine().StepSeconds(1.2);
    EXPECT_EQ(granted, 5) << "the gone view grants nothing";
    EXPECT_EQ(ear.heard.size(), 2u) << "the bus hears every earned reward";
}

TEST_F(AdManagerTest, AnInterstitialAnswersExactlyOnce) {
    std::vector<bool> answers;
    const auto note = [&](bool shown) { answers.push_back(shown); };

    // The remote level is 10 here: 9 is refused on the spot and 10 is let through.
    SetLevel(9);
    AdManager::ShowInter(InterLocation::StartLevel, note);
    EXPECT_EQ(answers, std::vector<bool>{false}) << "below the remote level: refused at once";
    EXPECT_EQ(Shows("interstitial"), 0u);
    EXPECT_FALSE(AdManager::IsPlayedInter);

    SetLevel(10);
    AdManager::ShowInter(InterLocation::StartLevel, note);
    EXPECT_EQ(answers.size(), 1u) << "a shown one answers when it closes";
    EXPECT_TRUE(AdManager::IsPlayedInter);
    engine().StepSeconds(1.2);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));

    // A failed display must also answer, with false, or a caller waiting to continue would hang.
    ads().script().units.displayFails = true;
    AdManager::ShowInter(InterLocation::OpenWin, note);
    engine().StepSeconds(1.2);
    EXPECT_EQ(answers, (std::vector<bool>{false, true, false}));

    ads().script().units.displayFails = false;
    // Gives the units time to load again after the failed display, so the debug entry below has an
    // ad to show.
    engine().StepSeconds(4);
    AdManager::SetIsPlayOpenAds(false);
    AdManager::ShowInter(InterLocation::OpenWin, note);
    EXPECT_EQ(answers.back(), false) << "ads removed";
    AdManager::ShowInter1(InterLocation::test, note);
    engine().StepSeconds(1.2);
    EXPECT_EQ(answers, (std::vector<bool>{false, true, false, false, true}))
        << "the debug entry skips the gates";
}

TEST_F(AdManagerTest, TheGlobalSwitchOffShowsNothing) {
    // Well above the level gate, so a refused interstitial can only be due to the switch.
    SetLevel(20);
    AdManager::IsShowAdSet = false;
    std::vector<bool> answers;
    AdManager::ShowRv({RewardLocation::test, 1}, [&](const Reward&) { ADD_FAILURE() << "no video"; });
    AdManager::ShowInter(InterLocation::test, [&](bool shown) { answers.push_back(shown); });
    AdManager::ShowMREC(MrecLocation::Win);
    AdManager::ShowBanner();
    engine().StepSeconds(1.2);
    EXPECT_EQ(answers, std::vector<bool>{false});
    for (const char* format : {"rewarded", "interstitial", "mrec", "banner"}) EXPECT_EQ(Shows(format), 0u);
    EXPECT_TRUE(ear.heard.empty());

    // With no callback given, the reward message is the sole sign that the video was earned.
    AdManager::ShowRv1({RewardLocation::test, 1}, nullptr);
    engine().StepSeconds(1.2);
    EXPECT_EQ(ear.heard.size(), 1u) << "the debug entry plays regardless";
}

TEST_F(AdManagerTest, TheMediumRectangleAndTheAppOpenAdStartWithTheSdk) {
    EXPECT_TRUE(MaxMRECsAd::Instance().IsReady);
    AdManager::ShowMREC(MrecLocation::Lose);
    // The view exists from ShowMREC until CloseMREC, so its presence tells whether the rectangle
    // is up.
    EXPECT_NE(ads().view(MaxSdk::Format::Mrec), nullptr);
    AdManager::CloseMREC();
    EXPECT_EQ(ads().view(MaxSdk::Format::Mrec), nullptr);

    int continued = 0;
    // The continuation has to wait for the ad to close: 0 calls while it shows, 1 after it.
    MaxAppOpenAd::Instance().ShowAdIfReady(OpenLocation::Open, [&] { ++continued; });
    EXPECT_TRUE(MaxAppOpenAd::Instance().isShowIng) << "loaded at the start-up";
    EXPECT_EQ(continued, 0);
    engine().StepSeconds(1.2);
    EXPECT_EQ(continued, 1);
}

TEST_F(AdManagerTest, TheExtraPlacementsFollowTheirSettings) {
    EXPECT_FALSE(RadicalAdMgr::IsOpenWinAd());
    RadicalAdConfig config;
    // Both pages are switched on while IsOpen stays false, which shows that a page's own flag is
    // not enough.
    config.WInPage = config.FailPage = true;
    RadicalAdMgr::SetRadicalAdConfig(config);
    EXPECT_FALSE(RadicalAdMgr::IsOpenWinAd()) << "the master switch is off";
    config.IsOpen = true;
    config.FailPage = false;
    config.InterOpenLevel = 3;
    RadicalAdMgr::SetRadicalAdConfig(config);
    EXPECT_TRUE(RadicalAdMgr::IsOpenWinAd());
    EXPECT_FALSE(RadicalAdMgr::IsOpenLoseAd());
    // Level 3 is below the remote 10 but meets InterOpenLevel 3, so the interstitial is allowed.
    SetLevel(3);
    EXPECT_TRUE(AdManager::IsShowInterAd()) << "the extra placements' level overrides the remote one";
}

TEST_F(AdManagerTest, InstallHandsTheAnswersToTheLayersBelow) {
    AdManager::Install();
    const AdServices& services = AdServices::Get();
    // An empty function object converts to false, so one slot left unfilled by Install fails the
    // whole check.
    EXPECT_TRUE(services.ShowRv && services.ShowInter && services.ShowMREC && services.CloseMREC &&
                services.IsMrecReady && services.OpenExitUI && services.OpenAppUI &&
                services.DisconnectedCheck && services.ShowAppOpenIfReady && services.IsAppOpenShowing);
    EXPECT_TRUE(GamePlayCtr::CurrentServices().ShowInter);
    EXPECT_TRUE(AFManager::conversionReceiver) << "the conversion data asks for the strategy";

    int continued = 0;
    // The continuation must run inside the call, as the engine is not stepped before the count is
    // read.
    services.OpenAppUI([&] { ++continued; });
    EXPECT_EQ(continued, 1) << "off the home screen it only continues";
}

}  // namespace

// The stand-in app-open ad pauses the game while it shows, as on a device: the resume that ends its
// pause shows no second ad and clears its flag; a later switch away and back shows the resume ad.
TEST_F(AdManagerTest, TheResumeThatEndsTheAppOpenAdsOwnPauseShowsNothing) {
    AdManager::Install();
    CommConfigBean config;
    config.home_back_inter = 1;
    DataManager::SetCommConfig(config);
    Main::Instance();
    // Unlike Shows, this counts only shows with code 0, so a refused attempt does not pass for a
    // second ad.
    const auto shown = [this] {
        size_t count = 0;
        for (const Json& line : ads().Journal()) {
            count += line.value("format", "") == "app_open" && line["call"] == "show" && line["code"] == 0;
        }
        return count;
    };
    MaxAppOpenAd::Instance().ShowAdIfReady(OpenLocation::Open, nullptr);
    EXPECT_TRUE(engine().paused());
    engine().StepSeconds(1.2);
    EXPECT_FALSE(engine().paused());
    EXPECT_FALSE(MaxAppOpenAd::Instance().isShowIng);
    // The ad's end has already resumed the game once by now, and the count is still 1.
    EXPECT_EQ(shown(), 1u);
    engine().StepSeconds(0.5);  // the next ad loads

    // A switch away and back with no ad on screen, so this resume may show one.
    engine().SetApplicationPause(true);
    engine().SetApplicationPause(false);
    EXPECT_EQ(shown(), 2u);
    engine().StepSeconds(1.2);
    EXPECT_EQ(shown(), 2u) << "the resume ad's own pause ends without another";
    EXPECT_FALSE(MaxAppOpenAd::Instance().isShowIng);
}
