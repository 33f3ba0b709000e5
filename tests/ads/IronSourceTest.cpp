/*
 * Drives the IronSource ads from start-up to reward on a clock the tests step by hand. Serve picks
 * the ad types IronSource gets, Start brings the SDK up and lets the first loads finish, and a
 * test then shows ads and steps time. Results are read from the SDK's journal, the tracked events
 * and the callbacks given to each show. Journals, toasts and preferences outlive a Restart, so
 * looping tests compare with counts taken beforehand.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "ads/IsAdManager.h"
#include "data/analytics/TgaManager.h"
#include "data/player/DataManager.h"
#include "framework/core/IMsgReceiver.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "platform/android/AndroidDevice.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/IronSourceSdk.h"
#include "tests/ads/RewardEar.h"
#include "tests/data/GameServicesFixture.h"

using platform::IronSourceSdk;
using platform::Json;

namespace {

// IronSource serving the ad types given, on a fresh run; the SDK not started yet.
class IronSourceTest : public GameServicesTest {
  protected:
    IronSourceTest() { Serve({"inter", "rv", "banner"}); }
    ~IronSourceTest() override { IsAdManager::Reset(); }

    // Replaces an earlier choice rather than adding to it: the start-up test serves two types
    // after the constructor served three, and expects no banner load. Platform 2 is IronSource; a
    // type left out stays with MAX.
    void Serve(const std::vector<std::string>& types) {
        IsAdManager::Reset();
        TgaManager::Init();
        AdManager::InitSdk();
        for (const std::string& type : types) AdManager::SetAdPlatform(type, 2);
    }
    // A load is answered 0.25 s after it is asked, so the second step of 0.3 s just covers the
    // loads that follow start-up.
    void Start() {
        IsAdManager::Init();
        engine().StepSeconds(0.6);  // start-up complete
        engine().StepSeconds(0.3);  // the first loads answered
    }
    IronSourceSdk& sdk() { return IronSourceSdk::Current(); }
    // Also returns the calls of earlier runs in the same test. A line without a format counts as
    // having an empty one.
    std::vector<Json> SdkCalls(const std::string& format, const std::string& call) {
        std::vector<Json> found;
        for (const Json& line : sdk().Journal()) {
            if (line.value("format", "") == format && line["call"] == call) found.push_back(line);
        }
        return found;
    }
    std::vector<Json> Events(const std::string& name) {
        std::vector<Json> found;
        for (const Json& entry : Journal(platform::AnalyticsService::kJournalFile, "track")) {
            if (entry.value("name", "") == name) found.push_back(entry["properties"]);
        }
        return found;
    }
    // Only the wrapper shows toasts here (text 1044; this device has no text table to render it).
    static size_t Toasts() { return platform::AndroidDevice::Current().toasts().shown().size(); }
};

// Two of the three types are served, to tell what the strategy controls from what it does not: the
// SDK is started for all three ad units, yet only the served types are loaded.
TEST_F(IronSourceTest, StartUpSetsUpOnceOnlyTheTypesTheStrategyGivesIt) {
    Serve({"inter", "rv"});
    Start();
    EXPECT_TRUE(IsAdManager::IsInitSuccess);
    const std::vector<Json> journal = sdk().Journal();
    ASSERT_GE(journal.size(), 3u);
    EXPECT_EQ(journal[0]["call"], "set_metadata");
    EXPECT_EQ(journal[0]["key"], "is_test_suite");
    EXPECT_EQ(journal[0]["value"], "enable");
    EXPECT_EQ(journal[1]["call"], "validate_integration");
    EXPECT_EQ(journal[2]["ad_units"], Json::array({"REWARDED_VIDEO", "INTERSTITIAL", "BANNER"}));
    EXPECT_EQ(SdkCalls("interstitial", "load").size(), 1u);
    EXPECT_EQ(SdkCalls("rewarded", "load").size(), 1u);
    EXPECT_TRUE(SdkCalls("banner", "load").empty()) << "MAX keeps the banner";
    ASSERT_EQ(Events("ad_request").size(), 2u);
    EXPECT_EQ(Events("ad_request")[0]["ad_location"], "AdInit");
    EXPECT_EQ(Events("ad_fill").size(), 2u);

    IsAdManager::LoadAds();
    engine().StepSeconds(0.3);
    EXPECT_EQ(SdkCalls("interstitial", "load").size(), 1u) << "the types are set up once";
}

// The show comes before Start, so nothing is loaded. The callback is answered inside ShowAd, and
// the show also asks for a load, tracked under its location plus _LoadAd. An ad that start-up
// brings later must not pop up for a request already answered.
TEST_F(IronSourceTest, AnInterstitialWithNoneReadyAnswersFalseAtOnceAndLoadsWithoutShowingLater) {
    std::vector<bool> answers;
    ISInterAd::Instance().ShowAd(InterLocation::OpenWin, [&](bool shown) { answers.push_back(shown); });
    EXPECT_EQ(answers, std::vector<bool>{false}) << "before start-up";
    ASSERT_EQ(Events("ad_request").size(), 1u);
    EXPECT_EQ(Events("ad_request")[0]["ad_location"], "OpenWin_LoadAd");
    Start();
    EXPECT_TRUE(SdkCalls("interstitial", "show").empty()) << "the later ready ad waits";
    EXPECT_EQ(answers.size(), 1u);
}

// True means the ad ran to its close. In the replaced case two shows are asked with no time
// between them: neither gets true, and the later close must not add a third answer.
TEST_F(IronSourceTest, EveryInterstitialRequestIsAnsweredOnce) {
    struct Case {
        const char* name;
        bool displayFails;
        bool replaced;
        std::vector<bool> answers;
    };
    for (const Case& c : {Case{"closed", false, false, {true}}, Case{"display failed", true, false, {false}},
                          Case{"replaced", false, true, {false, false}}}) {
        SCOPED_TRACE(c.name);
        Restart();
        Serve({"inter"});
        sdk().script().displayFails = c.displayFails;
        Start();
        const size_t loadsBefore = SdkCalls("interstitial", "load").size();  // the journal spans the runs
        std::vector<bool> answers;
        if (c.replaced) {
            ISInterAd::Instance().ShowAd(InterLocation::OpenLose,
                                         [&](bool shown) { answers.push_back(shown); });
        }
        ISInterAd::Instance().ShowAd(InterLocation::OpenWin, [&](bool shown) { answers.push_back(shown); });
        engine().StepSeconds(1.5);
        EXPECT_EQ(answers, c.answers);
        EXPECT_EQ(SdkCalls("interstitial", "load").size(), loadsBefore + 1)
            << "it loads again after the show";
    }
}

// Failed loads are answered after 0.25 s and then wait 2, 4 and 8 s. With the first load at t, the
// next come at t+2.25 and t+6.5, and the third fails at t+6.75, all within the 7.9 s stepped. The
// fourth load, at t+14.75, fills within the next 8.5 s.
TEST_F(IronSourceTest, FailedLoadsBackOffTwoThenFourSecondsAndASuccessResetsIt) {
    sdk().script().fill = sdk().script().bannerFill = false;
    Start();
    engine().StepSeconds(7);
    const auto loadTimes = [&](const std::string& format) {
        std::vector<double> times;
        for (const Json& line : SdkCalls(format, "load")) times.push_back(line["t"].get<double>());
        return times;
    };
    for (const char* format : {"interstitial", "rewarded", "banner"}) {
        SCOPED_TRACE(format);
        const std::vector<double> times = loadTimes(format);
        ASSERT_EQ(times.size(), 3u);
        EXPECT_NEAR(times[1] - times[0], 0.25 + 2, 0.05);
        EXPECT_NEAR(times[2] - times[1], 0.25 + 4, 0.05);
    }
    EXPECT_EQ(Events("ad_fill_fail").size(), 9u);

    sdk().script().fill = sdk().script().bannerFill = true;
    engine().StepSeconds(8.5);  // the third back-off's load fills
    EXPECT_EQ(ISInterAd::Instance().interstitialRetryAttempt, 0);
    EXPECT_EQ(ISRewardAd::Instance().rewardedRetryAttempt, 0);
    EXPECT_EQ(ISBannerAd::LoadCount, 0);
    // The counters are back at 0, so the next failure has to wait 2 s again, not the longer wait
    // of a fourth failure in a row.
    sdk().script().fill = false;
    ISInterAd::Instance().ShowAd(InterLocation::OpenWin, nullptr);
    engine().StepSeconds(3.5);  // closed, its reload failed, then 2 s
    const std::vector<double> times = loadTimes("interstitial");
    // Four loads came before the show; index 4 is the reload after the close, which fails, and
    // index 5 its retry.
    ASSERT_EQ(times.size(), 6u);
    EXPECT_NEAR(times[5] - times[4], 0.25 + 2, 0.05);
}

// Nothing is started, so no video is ready. Where an interstitial would answer false, a missing
// video leaves the callback uncalled and tells the player by toast; the show still asks for a
// load.
TEST_F(IronSourceTest, NoRewardedVideoShowsTheToastAndReportsNoneWithoutCallingBack) {
    RewardEar ear;
    int paid = 0;
    ISRewardAd::Instance().ShowAd({RewardLocation::rvCoins, 5}, [&](const Reward&) { ++paid; });
    engine().StepSeconds(1);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(ear.heard, 0);
    EXPECT_EQ(Toasts(), 1u);
    const std::vector<Json> none = Events("ad_show_but_none");
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0]["Ad_Impression_Error"], -1);
    EXPECT_EQ(none[0]["ad_location"], "rvCoins");
    EXPECT_EQ(none[0]["adUnit_id"], "ISRewardAd");
    EXPECT_EQ(SdkCalls("rewarded", "load").size(), 1u);
}

// Payment hangs on the reward report, not on its order with the close, and repeated reports must
// not pay twice. The callback, the message RewardEar counts and the skin index have to move
// together: once for a paid video, otherwise not at all.
TEST_F(IronSourceTest, ARewardedVideoPaysOnceWhenRewardedBeforeOrAfterItsClose) {
    struct Case {
        const char* entry;
        int paid;
        size_t toasts;
    };
    // After the close the toast of an early close has already shown: the SDK's order, kept.
    for (const Case& c :
         {Case{R"({"reward": "before"})", 1, 0}, Case{R"({"reward": "after"})", 1, 1},
          Case{R"({"reward": "before", "duplicates": 3})", 1, 0},
          Case{R"({"reward": "after", "duplicates": 2})", 1, 1}, Case{R"({"reward": "never"})", 0, 1}}) {
        SCOPED_TRACE(c.entry);
        Restart();
        Serve({"rv"});
        sdk().ApplyEntry(Json::parse(c.entry));
        Start();
        // The device's preferences and journals span the runs.
        const int indexBefore = DataManager::SkinShowIndex();
        const size_t toastsBefore = Toasts();
        const size_t shownBefore = Events("ad_show_success").size();
        RewardEar ear;
        int paid = 0;
        ISRewardAd::Instance().ShowAd({RewardLocation::CommonChest, 30}, [&](const Reward& reward) {
            EXPECT_EQ(reward.Amount, 30);
            ++paid;
        });
        engine().StepSeconds(1.5);
        EXPECT_EQ(paid, c.paid);
        EXPECT_EQ(ear.heard, c.paid);
        EXPECT_EQ(DataManager::SkinShowIndex() - indexBefore, c.paid);
        EXPECT_EQ(Toasts() - toastsBefore, c.toasts);
        EXPECT_EQ(Events("ad_show_success").size() - shownBefore, 1u);
    }
}

// Both shows go through AdManager, which picks the SDK by ad type. The interstitial belongs to
// MAX, so IronSource must not even load one; the video reaches IronSource and is shown although
// its callback is null.
TEST_F(IronSourceTest, IronSourceServesOnlyTheTypesTheStrategyNamesIt) {
    Serve({"rv"});
    Start();
    int answered = 0;
    AdManager::ShowInter1(InterLocation::OpenWin, [&](bool) { ++answered; });
    AdManager::ShowRv1({RewardLocation::rvCoins, 1}, nullptr);
    engine().StepSeconds(1.5);
    EXPECT_EQ(answered, 1) << "MAX answered the interstitial";
    EXPECT_TRUE(SdkCalls("interstitial", "show").empty());
    EXPECT_TRUE(SdkCalls("interstitial", "load").empty());
    EXPECT_EQ(SdkCalls("rewarded", "show").size(), 1u);
}

// Loading and drawing are separate: after Start the banner already has its revenue, while nothing
// is on screen until a show.
TEST_F(IronSourceTest, TheBannerStaysHiddenUntilShownAndTheSwitchOffShowsNothing) {
    Start();
    EXPECT_EQ(sdk().banner(), nullptr);
    EXPECT_DOUBLE_EQ(ISBannerAd::CurrentHeightRevenue, 0.01);
    // The switch is static and is put back before the next show; left off, it would keep the
    // banner from being drawn below.
    AdManager::IsShowAdSet = false;
    ISBannerAd::ShowBanner();
    EXPECT_EQ(sdk().banner(), nullptr);
    AdManager::IsShowAdSet = true;
    AdManager::ShowBanner();
    EXPECT_NE(sdk().banner(), nullptr) << "the strategy routes the banner here";
    AdManager::HideBanner();
    EXPECT_EQ(sdk().banner(), nullptr);
}

}  // namespace
