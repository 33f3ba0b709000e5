/*
 * Follows MAX's banner, medium rectangle and app-open ad through creation, retries, shows and
 * closes, and Amazon's pre-bid routines. A test scripts the SDK's answers, calls the wrapper,
 * steps the clock and reads what the run left in the journals. NewRun moves two start marks past
 * everything written before, so counts hold for a single run. Each ad retries in its own way: the
 * banner every 5 s, the medium rectangle after doubling waits, the app-open ad at once but with
 * five loads at most.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "ads/AmazonPreBid.h"
#include "ads/MaxAppOpenAd.h"
#include "ads/MaxBannerAd.h"
#include "ads/MaxMRECsAd.h"
#include "ads/MaxManager.h"
#include "data/analytics/TgaManager.h"
#include "data/backend/CommConfigBean.h"
#include "data/player/DataManager.h"
#include "platform/android/AndroidDevice.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/MaxSdk.h"
#include "platform/sdk/PreBid.h"
#include "tests/data/GameServicesFixture.h"

using platform::Json;
using platform::MaxSdk;
using Format = MaxSdk::Format;

namespace {

// MAX's banner, medium rectangle and app-open ad over the SDK stand-in, on the virtual clock, with the
// channel's own unit and pre-bid slot ids.
class MaxViewAdsTest : public GameServicesTest {
  protected:
    MaxViewAdsTest()
        : GameServicesTest({{"banner", "channel-banner"},
                            {"mrec", "channel-mrec"},
                            {"open", "channel-open"},
                            {"amazonBanner320id", "slot-320"},
                            {"amazonBanner728id", "slot-728"},
                            {"amazonRvid", "slot-rv"}}) {
        NewRun();
    }
    ~MaxViewAdsTest() override { MaxManager::Reset(); }

    // A new run of the game; the journals are read from its start on.
    void NewRun() {
        // The marks are taken last, so lines written by the restart and the set-up do not count
        // for the new run.
        Restart();
        MaxManager::Reset();
        TgaManager::Init();
        sdkFrom_ = Journal(MaxSdk::kJournalFile).size();
        analyticsFrom_ = Journal(platform::AnalyticsService::kJournalFile).size();
    }

    MaxSdk& Sdk() { return MaxSdk::Current(); }
    // Starts the SDK alone, without MaxManager, so no ad is created unless the test asks for it.
    void StartSdk() {
        Sdk().Initialize(nullptr);
        engine().StepSeconds(0.6);
    }
    // Replaces the whole config with its defaults plus this one value; 0 and -1 leave the refresh
    // to the SDK.
    void RefreshEvery(int seconds) {
        CommConfigBean config;
        config.isRefreshBannerTime = seconds;
        DataManager::SetCommConfig(config);
    }
    // Pass an empty format for calls that carry none, such as prebid.
    std::vector<Json> Lines(const std::string& call, const std::string& format) const {
        std::vector<Json> found;
        const std::vector<Json> lines = Journal(MaxSdk::kJournalFile);
        for (size_t i = sdkFrom_; i < lines.size(); ++i) {
            if (lines[i]["call"] == call && lines[i].value("format", "") == format) found.push_back(lines[i]);
        }
        return found;
    }
    // The times of a format's loads, in seconds of the run.
    std::vector<double> LoadTimes(const std::string& format) const {
        std::vector<double> times;
        for (const Json& line : Lines("load", format)) times.push_back(line["t"]);
        return times;
    }
    // The properties of every tracked event `name`, in order.
    std::vector<Json> Tracked(const std::string& name) const {
        std::vector<Json> found;
        const std::vector<Json> entries = Journal(platform::AnalyticsService::kJournalFile);
        for (size_t i = analyticsFrom_; i < entries.size(); ++i) {
            if (entries[i]["call"] == "track" && entries[i].value("name", "") == name)
                found.push_back(entries[i]["properties"]);
        }
        return found;
    }
    // Takes the type as analytics names it: the app-open ad is "open" here but "app_open" in the
    // SDK's journal.
    std::vector<std::string> RequestLocations(const std::string& type) const {
        std::vector<std::string> locations;
        for (const Json& request : Tracked("ad_request")) {
            if (request["ad_type"] == type) locations.push_back(request["ad_location"]);
        }
        return locations;
    }
    bool BannerDrawn() { return Sdk().view(Format::Banner) != nullptr; }

  private:
    // Number of journal lines written before the current run, and so the index of its first own
    // line; analyticsFrom_ does the same for the analytics journal.
    size_t sdkFrom_ = 0;
    size_t analyticsFrom_ = 0;
};

// A phone whose bid succeeds and a tablet whose bid fails cover both slots and both answers. The
// device decides the size, and the banner carries either the bid's response or its error as an
// extra parameter, so a failed bid does not cost the banner.
TEST_F(MaxViewAdsTest, TheBannerIsPreBidOnceThenCreatedAtTheBottomWithItsPlacement) {
    struct Case {
        bool tablet;
        bool bidFails;
        int width, height;
        const char* slot;
        const char* extra;
    };
    for (const Case& c : {Case{false, false, 320, 50, "slot-320", "amazon_ad_response"},
                          Case{true, true, 728, 90, "slot-728", "amazon_ad_error"}}) {
        SCOPED_TRACE(c.slot);
        NewRun();
        platform::AndroidDevice::Current().settings().tablet = c.tablet;
        platform::PreBid::Current().script().fail = c.bidFails;
        StartSdk();
        MaxBannerAd::Instance().InitializeBannerAds();
        // Repeated on purpose: the second call must neither bid nor create again.
        MaxBannerAd::Instance().InitializeBannerAds();
        engine().StepSeconds(0.5);
        const std::vector<Json> bids = Lines("prebid", "");
        ASSERT_EQ(bids.size(), 1u) << "once per run";
        EXPECT_EQ(bids[0]["width"], c.width);
        EXPECT_EQ(bids[0]["height"], c.height);
        EXPECT_EQ(bids[0]["slot"], c.slot);
        const std::vector<Json> extras = Lines("set_local_extra_parameter", "banner");
        ASSERT_EQ(extras.size(), 1u);
        EXPECT_EQ(extras[0]["key"], c.extra) << "the banner is created either way";
        const std::vector<Json> created = Lines("create", "banner");
        ASSERT_EQ(created.size(), 1u);
        EXPECT_EQ(created[0]["unit"], "channel-banner");
        EXPECT_EQ(created[0]["placement"], "MaxAPSBanner");
        EXPECT_EQ(created[0]["position"], "bottom_center");
        // The value is the text "false", not a JSON boolean, and the comparison tells the two
        // apart.
        EXPECT_EQ(created[0]["extras"], (Json{{"adaptive_banner", "false"}}));
        EXPECT_EQ(Lines("set_background_color", "banner").at(0)["rgba"], (Json{0, 0, 0, 1}));
        EXPECT_EQ(RequestLocations("banner"), (std::vector<std::string>{"CreateBanner"}));
        EXPECT_EQ(Tracked("ad_fill").size(), 1u) << "MAX loads the banner it created";
        EXPECT_DOUBLE_EQ(MaxBannerAd::Instance().CurrentHeightRevenue, 0.01);
        MaxBannerAd::Instance().ShowBanner();
        EXPECT_TRUE(BannerDrawn());
    }
}

TEST_F(MaxViewAdsTest, AManualRefreshReloadsThatLongAfterEachLoadInPlaceOfTheSdksOwn) {
    struct Case {
        int seconds;
        size_t manualLoads;  // in the 65 s after the first load
    };
    for (const Case& c : {Case{30, 2}, Case{-1, 0}, Case{0, 0}}) {
        SCOPED_TRACE(c.seconds);
        NewRun();
        RefreshEvery(c.seconds);
        StartSdk();
        MaxBannerAd::Instance().InitializeBannerAds();
        engine().StepSeconds(0.5);
        engine().StepSeconds(65);
        const std::vector<std::string> locations = RequestLocations("banner");
        EXPECT_EQ(static_cast<size_t>(std::count(locations.begin(), locations.end(), "ManualRefresh")),
                  c.manualLoads);
        EXPECT_EQ(Lines("stop_auto_refresh", "banner").empty(), c.manualLoads == 0);
        if (c.manualLoads > 0) {
            EXPECT_TRUE(Lines("auto_refresh", "banner").empty());
            const std::vector<double> loads = LoadTimes("banner");
            ASSERT_EQ(loads.size(), 3u);
            // A load answers 0.25 s after it is asked; the timer starts at the answer.
            EXPECT_NEAR(loads[1] - loads[0], 30.25, 0.05);
            EXPECT_NEAR(loads[2] - loads[1], 30.25, 0.05);
        } else {
            EXPECT_FALSE(Lines("auto_refresh", "banner").empty()) << "the SDK's refresh stays";
        }
    }
}

// With the first load at t, retries follow at t+5.25 and t+10.5, and the third failure comes at
// t+10.75. A fourth load at t+15.75 would lie past the 11.5 s stepped.
TEST_F(MaxViewAdsTest, AFailedBannerLoadRetriesFiveSecondsLaterEveryTime) {
    Sdk().script().units.fill = false;
    StartSdk();
    MaxBannerAd::Instance().InitializeBannerAds();
    engine().StepSeconds(0.5);
    engine().StepSeconds(11);
    const std::vector<double> loads = LoadTimes("banner");
    ASSERT_EQ(loads.size(), 3u);
    EXPECT_NEAR(loads[1] - loads[0], 5.25, 0.05);
    EXPECT_NEAR(loads[2] - loads[1], 5.25, 0.05) << "no growth";
    EXPECT_EQ(RequestLocations("banner"),
              (std::vector<std::string>{"CreateBanner", "LoadFailed", "LoadFailed"}));
    EXPECT_EQ(Tracked("ad_fill_fail").size(), 3u);
}

// A show made while the SDK is down is remembered. Start-up alone does not draw the banner; the
// next finished load does, and a hide in between cancels the wish.
TEST_F(MaxViewAdsTest, AShowBeforeTheSdkIsUpWaitsForTheNextLoadUnlessHiddenMeanwhile) {
    for (const bool hidden : {false, true}) {
        SCOPED_TRACE(hidden ? "hidden in between" : "shown");
        NewRun();
        MaxBannerAd::Instance().InitializeBannerAds();
        engine().StepSeconds(0.5);  // created and loaded, the SDK still starting
        MaxBannerAd::Instance().ShowBanner();
        if (hidden) MaxBannerAd::Instance().HideBanner();
        StartSdk();
        EXPECT_FALSE(BannerDrawn());
        Sdk().Load(Format::Banner, "channel-banner");  // the SDK's next refresh
        engine().StepSeconds(0.3);
        EXPECT_EQ(BannerDrawn(), !hidden);
    }
}

// The banner keeps the id it resolves first, and even HideBanner resolves it, so ids that arrive
// later count only from the next run. The medium rectangle looks its id up at each call, so a show
// can name another unit than the one created.
TEST_F(MaxViewAdsTest, TheBannerIdIsFixedByItsFirstUseAndTheMediumRectanglesReadAtEachUse) {
    MaxBannerAd::Instance().HideBanner();  // resolves the channel's id
    MaxManager::MaxNetIds = MaxIds{{}, {}, "server-banner", "server-mrec"};
    StartSdk();
    MaxBannerAd::Instance().InitializeBannerAds();
    MaxMRECsAd::Instance().InitializeMRecAds();
    engine().StepSeconds(0.5);
    EXPECT_EQ(Lines("create", "banner").at(0)["unit"], "channel-banner") << "the late reply is not used";
    EXPECT_EQ(Lines("create", "mrec").at(0)["unit"], "server-mrec");
    MaxManager::MaxNetIds->mrecId = "later-mrec";
    MaxMRECsAd::Instance().ShowMREC(MrecLocation::Win);
    EXPECT_EQ(Lines("show", "mrec").at(0)["unit"], "later-mrec");
    EXPECT_TRUE(Tracked("adunit_replace").empty());

    NewRun();
    // In the new run the server's banner id is there before the first use and wins. The reply
    // names no medium rectangle, which therefore keeps the channel's id.
    MaxManager::MaxNetIds = MaxIds{{}, {}, "server-banner", ""};
    EXPECT_EQ(MaxBannerAd::Instance().bannerAdUnitId(), "server-banner");
    EXPECT_EQ(MaxMRECsAd::mrecAdUnitId(), "channel-mrec");
    ASSERT_EQ(Tracked("adunit_replace").size(), 1u);
    EXPECT_EQ(Tracked("adunit_replace")[0]["adUnit_id"], "server-banner;");
}

TEST_F(MaxViewAdsTest, TheMediumRectangleBacksOffAndStaysReadyOnceLoaded) {
    Sdk().script().mrecFills = false;
    StartSdk();
    MaxMRECsAd& mrec = MaxMRECsAd::Instance();
    mrec.InitializeMRecAds();
    EXPECT_EQ(Lines("create", "mrec").at(0)["position"], "centered");
    // Loads fall at 0, 2.25, 6.5 and 14.75 s, and the fourth fails at 15.0 s, inside the 15.3 s
    // stepped.
    engine().StepSeconds(0.3 + 2 + 4 + 8 + 1);
    const std::vector<double> loads = LoadTimes("mrec");
    ASSERT_EQ(loads.size(), 4u);
    for (size_t i = 1; i < loads.size(); ++i) EXPECT_NEAR(loads[i] - loads[i - 1], (1 << i) + 0.25, 0.05);
    EXPECT_EQ(mrec.mrecRetryAttempt, 4) << "the fourth failed too";
    EXPECT_FALSE(mrec.IsReady);

    Sdk().script().mrecFills = true;
    // The fifth load is due 16 s after the fourth failure, at 31 s, and fills at 31.25 s; the
    // steps reach 31.8 s.
    engine().StepSeconds(16.5);
    EXPECT_TRUE(mrec.IsReady);
    EXPECT_EQ(mrec.mrecRetryAttempt, 0);
    Sdk().script().mrecFills = false;
    Sdk().Load(Format::Mrec, "channel-mrec");
    engine().StepSeconds(0.3);
    EXPECT_TRUE(mrec.IsReady) << "a failure does not clear it";

    // With ads switched off, ShowMREC shows and tracks nothing even though the rectangle is ready.
    // The switch is static, so it is put back before the next show.
    AdManager::IsShowAdSet = false;
    mrec.ShowMREC(MrecLocation::Lose);
    AdManager::IsShowAdSet = true;
    EXPECT_TRUE(Lines("show", "mrec").empty());
    mrec.ShowMREC(MrecLocation::Exit);
    EXPECT_EQ(mrec.ad_location, "Exit");
    EXPECT_NE(Sdk().view(Format::Mrec), nullptr);
    ASSERT_EQ(Tracked("ad_show").size(), 1u);
    EXPECT_EQ(Tracked("ad_show")[0]["ad_location"], "Exit");
    mrec.CloseMREC();
    EXPECT_EQ(Sdk().view(Format::Mrec), nullptr);
}

// Whoever waits on the ad must not be held up, so with none ready the callback runs inside
// ShowAdIfReady. The load it asks for is for a later show and must not lead to a second call.
TEST_F(MaxViewAdsTest, AColdStartWithoutAnAppOpenAdContinuesAtOnceAndLoadsOne) {
    int continued = 0;
    MaxAppOpenAd::Instance().ShowAdIfReady(OpenLocation::Open, [&] { ++continued; });
    EXPECT_EQ(continued, 1);
    const std::vector<Json> none = Tracked("ad_show_but_none");
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0]["ad_location"], "Open");
    EXPECT_EQ(none[0]["Ad_Impression_Error"], -1);
    EXPECT_EQ(Lines("load", "app_open").size(), 1u);
    EXPECT_EQ(Lines("load", "app_open")[0]["unit"], "channel-open");
    engine().StepSeconds(1);
    EXPECT_EQ(continued, 1);
}

// Failures reload without a wait, so only the limit ends the chain: five answers at 0.25 s take
// 1.25 s of the 3 s stepped. A show that finds no ad would ask for a load, as in the cold start
// above, but the limit holds for it too.
TEST_F(MaxViewAdsTest, FiveLoadsWithoutAShowAreTheLastUntilOneShows) {
    Sdk().script().appOpenFills = false;
    MaxAppOpenAd& open = MaxAppOpenAd::Instance();
    open.InitAppOpenAds();
    engine().StepSeconds(3);
    EXPECT_EQ(Lines("load", "app_open").size(), 5u) << "each failure reloads at once";
    int continued = 0;
    open.ShowAdIfReady(OpenLocation::resume, [&] { ++continued; });
    EXPECT_EQ(continued, 1);
    engine().StepSeconds(1);
    EXPECT_EQ(Lines("load", "app_open").size(), 5u);
    EXPECT_EQ(open.FailErrorCode, 204);
}

// A display failure is reported within 0.5 s and the close only later, so the two checks tell them
// apart; repeated SDK callbacks must not continue the game twice. The reload is tracked as resume
// after a close but keeps Open after a failure.
TEST_F(MaxViewAdsTest, AShownAppOpenAdCallsBackOnceAtItsCloseOrDisplayFailure) {
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "display fails" : "closes");
        NewRun();
        Sdk().script().units.duplicates = 2;
        Sdk().script().units.displayFails = fails;
        MaxAppOpenAd& open = MaxAppOpenAd::Instance();
        open.InitAppOpenAds();
        engine().StepSeconds(0.3);
        int continued = 0;
        open.ShowAdIfReady(OpenLocation::Open, [&] { ++continued; });
        EXPECT_TRUE(open.isShowIng);
        EXPECT_EQ(continued, 0);
        engine().StepSeconds(0.5);
        EXPECT_EQ(continued, fails ? 1 : 0);
        engine().StepSeconds(1);
        EXPECT_EQ(continued, 1);
        EXPECT_EQ(open._loadLocation, fails ? OpenLocation::Open : OpenLocation::resume);
        EXPECT_EQ(RequestLocations("open").back(), fails ? "Open" : "resume") << "reloaded";
        EXPECT_EQ(Tracked(fails ? "ad_show_fail" : "ad_show").empty(), false);
    }
}

// Both callers are answered without a clock step, so replacing a request leaves nobody waiting.
TEST_F(MaxViewAdsTest, ASecondShowRequestAnswersTheOneItReplaces) {
    MaxAppOpenAd& open = MaxAppOpenAd::Instance();
    open.InitAppOpenAds();
    engine().StepSeconds(0.3);
    std::vector<std::string> answered;
    open.ShowAdIfReady(OpenLocation::Open, [&] { answered.push_back("first"); });
    open.ShowAdIfReady(OpenLocation::resume, [&] { answered.push_back("second"); });
    EXPECT_EQ(answered, (std::vector<std::string>{"first", "second"}))
        << "the first is answered as it is replaced; the second finds the ad on screen, none ready";
    engine().StepSeconds(1.5);
    EXPECT_EQ(answered.size(), 2u) << "the close calls nobody again";
}

// Goes through MaxManager instead of StartSdk. With the units flag false no banner is created, yet
// the medium rectangle and the app-open ad come up; a second Init must not create the rectangle
// again.
TEST_F(MaxViewAdsTest, TheSdksStartUpCreatesTheMediumRectangleAndLoadsTheAppOpenAdWhateverTheStrategy) {
    MaxManager::Init(false, true);
    engine().StepSeconds(1);
    EXPECT_EQ(Lines("create", "mrec").size(), 1u);
    EXPECT_EQ(Lines("load", "app_open").size(), 1u);
    EXPECT_TRUE(Lines("create", "banner").empty()) << "no units wanted";
    MaxManager::Init(false, true);
    engine().StepSeconds(1);
    EXPECT_EQ(Lines("create", "mrec").size(), 1u) << "once per run";
    EXPECT_TRUE(MaxMRECsAd::Instance().IsReady);
}

// The calls overlap, with no time between them. Both banner requests bid, but only the newest may
// create a banner. For one video unit only the first call bids; the second loads at once with
// nothing attached, so its load comes first in the journal and just one extra parameter is set.
TEST_F(MaxViewAdsTest, AmazonsOwnRoutinesPreBidOnceAndKeepOnlyTheNewestBannerAnswer) {
    AmazonBanner::RequestBanner("banner-a");
    AmazonBanner::RequestBanner("banner-b");
    AmazonRV::RequestRewardedVideo("rv-1");
    AmazonRV::RequestRewardedVideo("rv-1");
    engine().StepSeconds(0.5);
    const std::vector<Json> created = Lines("create", "banner");
    ASSERT_EQ(created.size(), 1u) << "the first request's answer was dropped";
    EXPECT_EQ(created[0]["unit"], "banner-b");
    EXPECT_EQ(created[0]["placement"], "MY_BANNER_PLACEMENT");
    const std::vector<Json> videoBids = Lines("prebid", "");
    // Two banner bids and one video bid, in the order asked, which puts the video's at index 2.
    ASSERT_EQ(videoBids.size(), 3u);
    EXPECT_EQ(videoBids[2]["slot"], "slot-rv");
    EXPECT_EQ(videoBids[2]["height"], 480);
    const std::vector<Json> loads = Lines("load", "rewarded");
    ASSERT_EQ(loads.size(), 2u) << "the second call loads at once, the first after its pre-bid";
    EXPECT_LT(loads[0]["t"].get<double>(), 0.1);
    EXPECT_EQ(Lines("set_local_extra_parameter", "rewarded").size(), 1u);
}

}  // namespace
