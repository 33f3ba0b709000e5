/*
 * Tests the simulated ad SDK's start-up, loads, full-screen shows, banner and impression records,
 * with scripted outcomes. A test registers handlers, requests an ad, steps the engine past the
 * load time, shows the ad and compares the recorded events in order. Outcomes come from a script
 * entry, which has to be applied before the load it is meant to steer. Handlers and script belong
 * to the SDK of the current run, so a test that makes a second SdkRun starts from defaults and has
 * to register again.
 */
#include "platform/sdk/IronSourceSdk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SdkRun.h"
#include "platform/core/Log.h"
#include "platform/sdk/SdkScript.h"

using platform::IronSourceSdk;
using platform::Json;
using AdInfo = IronSourceSdk::AdInfo;

namespace {

class IronSourceSdkTest : public ::testing::Test {
  protected:
    // Looked up at each use and not kept, because some tests create another SdkRun and must then
    // reach that run's SDK.
    IronSourceSdk& sdk() { return IronSourceSdk::Current(); }
    std::vector<std::string> Calls() {
        std::vector<std::string> calls;
        for (const Json& line : sdk().Journal()) calls.push_back(line["call"]);
        return calls;
    }
    // Every full-screen and banner event, as "event" or "event:code".
    void Listen() {
        // The handlers made here ignore the ad details. Events with a code or without an AdInfo
        // have other signatures and are written out one by one. The name is kept as a pointer,
        // which is fine for the string literals passed in.
        const auto note = [this](const char* name) {
            return [this, name](const AdInfo&) { heard.push_back(name); };
        };
        auto& inter = sdk().interstitialEvents;
        inter.ready = note("inter_ready");
        inter.loadFailed = [this](int code) { heard.push_back("inter_load_failed:" + std::to_string(code)); };
        inter.opened = note("inter_opened");
        inter.showSucceeded = note("inter_show_succeeded");
        inter.showFailed = [this](int code, const AdInfo&) {
            heard.push_back("inter_show_failed:" + std::to_string(code));
        };
        inter.closed = note("inter_closed");
        auto& rv = sdk().rewardedEvents;
        rv.available = note("rv_available");
        rv.unavailable = [this] { heard.push_back("rv_unavailable"); };
        rv.opened = note("rv_opened");
        rv.rewarded = note("rv_rewarded");
        rv.closed = note("rv_closed");
        rv.showFailed = [this](int code, const AdInfo&) {
            heard.push_back("rv_show_failed:" + std::to_string(code));
        };
        auto& banner = sdk().bannerEvents;
        banner.loaded = note("banner_loaded");
        banner.loadFailed = [this](int code) {
            heard.push_back("banner_load_failed:" + std::to_string(code));
        };
        // Impressions go to a list of their own, so the order checks on heard stay free of them
        // and a test can count them separately.
        sdk().onImpressionData = [this](const platform::IronSourceImpression& impression) {
            impressions.push_back(impression);
        };
    }

    SdkRun run;
    std::vector<std::string> heard;
    std::vector<platform::IronSourceImpression> impressions;
};

TEST_F(IronSourceSdkTest, StartUpCompletesAfterItsSecondsAndJournalsEveryCallButNeverTheKey) {
    const std::string key = "iron-app-key-0123456789";
    int complete = 0;
    sdk().onInitComplete = [&] { ++complete; };
    sdk().SetMetaData("is_test_suite", "enable");
    sdk().ValidateIntegration();
    sdk().Init(key, {"REWARDED_VIDEO", "INTERSTITIAL", "BANNER"});
    // A repeated Init is journalled like the first, but must not lead to a second completion.
    sdk().Init(key, {});
    // The two steps bracket the start-up time: not done at 0.4 seconds, done by 0.6.
    run.engine().StepSeconds(0.4);
    EXPECT_EQ(complete, 0);
    run.engine().StepSeconds(0.2);
    EXPECT_EQ(complete, 1) << "start-up completes once";
    EXPECT_TRUE(sdk().IsInitialized());
    sdk().OnApplicationPause(true);
    sdk().LaunchTestSuite();

    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"set_metadata", "validate_integration", "init", "init",
                                        "init_complete", "on_application_pause", "launch_test_suite"}));
    // The indexes follow the call order checked above: 0 is the metadata, 2 the first init and 5
    // the pause. The journal records that an app key was given, not the key itself.
    const std::vector<Json> journal = sdk().Journal();
    EXPECT_EQ(journal[0]["key"], "is_test_suite");
    EXPECT_EQ(journal[2]["app_key_given"], true);
    EXPECT_EQ(journal[2]["ad_units"], Json::array({"REWARDED_VIDEO", "INTERSTITIAL", "BANNER"}));
    EXPECT_EQ(journal[5]["paused"], true);
    EXPECT_EQ(run.AllFiles().find(key), std::string::npos) << "the key is nowhere on disk";
}

TEST_F(IronSourceSdkTest, LoadsFillOrFailPerTypeAsScripted) {
    Listen();
    sdk().LoadInterstitial();
    sdk().LoadRewardedVideo();
    EXPECT_FALSE(sdk().IsInterstitialReady()) << "not before its load seconds";
    run.engine().StepSeconds(0.3);
    EXPECT_TRUE(sdk().IsInterstitialReady());
    EXPECT_TRUE(sdk().IsRewardedVideoAvailable());

    // "fill" steers interstitials and rewarded videos, while the banner has a flag of its own; the
    // one code serves for both failures that report a code. The ads loaded above are still unused
    // at this point, so the checks at the end also show that a failed reload takes the old ad
    // away.
    sdk().ApplyEntry(Json::parse(R"({"fill": false, "code": 606, "bannerFill": false})"));
    sdk().LoadInterstitial();
    sdk().LoadRewardedVideo();
    sdk().LoadBanner();
    run.engine().StepSeconds(0.3);
    EXPECT_EQ(heard, (std::vector<std::string>{"inter_ready", "rv_available", "inter_load_failed:606",
                                               "rv_unavailable", "banner_load_failed:606"}));
    EXPECT_FALSE(sdk().IsInterstitialReady()) << "a failed load leaves none";
    EXPECT_FALSE(sdk().IsRewardedVideoAvailable());
}

TEST_F(IronSourceSdkTest, AShownVideoPausesTheGameAndRewardsBeforeOrAfterItsCloseAsScripted) {
    struct Case {
        const char* entry;
        std::vector<std::string> events;
    };
    // The script decides where the reward falls relative to the close, and a game has to cope with
    // each order. In the last case duplicates is 2, which doubles the reward event but neither the
    // opening nor the close.
    for (const Case& c : {Case{R"({"reward": "before"})", {"rv_opened", "rv_rewarded", "rv_closed"}},
                          Case{R"({"reward": "after"})", {"rv_opened", "rv_closed", "rv_rewarded"}},
                          Case{R"({"reward": "never"})", {"rv_opened", "rv_closed"}},
                          Case{R"({"reward": "before", "duplicates": 2})",
                               {"rv_opened", "rv_rewarded", "rv_rewarded", "rv_closed"}}}) {
        SCOPED_TRACE(c.entry);
        // A new run for each case, so the script entry and any ad from the case before do not
        // carry over. It becomes the current one, which is why the handlers are registered again
        // just below.
        SdkRun fresh;
        heard.clear();
        Listen();
        sdk().ApplyEntry(Json::parse(c.entry));
        sdk().LoadRewardedVideo();
        fresh.engine().StepSeconds(0.3);
        // Drops the load event, leaving just what the show produces to compare with the case.
        heard.clear();
        sdk().ShowRewardedVideo();
        ASSERT_NE(sdk().page(), nullptr);
        EXPECT_TRUE(fresh.engine().paused());
        EXPECT_FALSE(sdk().IsRewardedVideoAvailable()) << "a shown video is used up";
        // The ad goes on running while the engine reports itself paused; otherwise it could never
        // close itself and resume the game.
        fresh.engine().StepSeconds(1.5);
        EXPECT_EQ(sdk().page(), nullptr) << "headless, it closes itself";
        EXPECT_FALSE(fresh.engine().paused());
        EXPECT_EQ(heard, c.events);
    }
}

TEST_F(IronSourceSdkTest, AnImpressionCarriesItsRecordWithOrWithoutRevenue) {
    Listen();
    sdk().LoadInterstitial();
    run.engine().StepSeconds(0.3);
    sdk().ShowInterstitial();
    run.engine().StepSeconds(1.5);
    // Applied after the first ad has been shown and before the second is loaded, so the first
    // keeps the default revenue and country. A null revenue means that the record carries none,
    // which is not the same as zero.
    sdk().ApplyEntry(Json::parse(R"({"revenue": null, "country": "DE"})"));
    sdk().LoadInterstitial();
    run.engine().StepSeconds(0.3);
    sdk().ShowInterstitial();
    run.engine().StepSeconds(1.5);
    EXPECT_EQ(heard, (std::vector<std::string>{"inter_ready", "inter_opened", "inter_show_succeeded",
                                               "inter_closed", "inter_ready", "inter_opened",
                                               "inter_show_succeeded", "inter_closed"}));
    ASSERT_EQ(impressions.size(), 2u);
    EXPECT_EQ(impressions[0].AdUnit, "interstitial");
    EXPECT_EQ(impressions[0].Country, "US");
    // The fallback of -1 makes a missing revenue fail the comparison instead of passing for a real
    // amount.
    EXPECT_DOUBLE_EQ(impressions[0].Revenue.value_or(-1), 0.01);
    EXPECT_TRUE(impressions[0].AuctionId && impressions[0].InstanceId && impressions[0].AdNetwork);
    EXPECT_NE(impressions[0].AuctionId, impressions[1].AuctionId) << "each ad has its own auction";
    EXPECT_FALSE(impressions[1].Revenue.has_value());
    EXPECT_EQ(impressions[1].Country, "DE");
}

TEST_F(IronSourceSdkTest, AShowThatCannotBeMadeFailsWithItsCode) {
    Listen();
    // Nothing has been loaded, so both formats fail with 509. The later interstitial does load,
    // and its show then fails with the separate code 520 because the script says so.
    sdk().ShowInterstitial();
    sdk().ShowRewardedVideo();
    sdk().ApplyEntry(Json::parse(R"({"displayFails": true})"));
    sdk().LoadInterstitial();
    run.engine().StepSeconds(0.3);
    sdk().ShowInterstitial();
    run.engine().StepSeconds(0.1);
    EXPECT_EQ(sdk().page(), nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"inter_show_failed:509", "rv_show_failed:509", "inter_ready",
                                               "inter_show_failed:520"}));
    EXPECT_FALSE(sdk().IsInterstitialReady()) << "the failed ad is gone";
}

TEST_F(IronSourceSdkTest, TheBannerShowsWhenItLoadsUnlessHidden) {
    Listen();
    sdk().LoadBanner();
    // Hiding during the load does not cancel it: the loaded event still comes, but no banner is
    // drawn and no impression is counted. DisplayBanner then uses the ad already loaded, so the
    // banner and its impression are there without another step.
    sdk().HideBanner();
    run.engine().StepSeconds(0.3);
    EXPECT_EQ(heard, std::vector<std::string>{"banner_loaded"});
    EXPECT_EQ(sdk().banner(), nullptr) << "hidden before it loaded";
    EXPECT_TRUE(impressions.empty());
    sdk().DisplayBanner();
    EXPECT_NE(sdk().banner(), nullptr);
    EXPECT_EQ(impressions.size(), 1u);
    sdk().HideBanner();
    EXPECT_EQ(sdk().banner(), nullptr);

    // The same load without a hide, on a fresh SDK so that the hidden state from above plays no
    // part.
    SdkRun fresh;
    IronSourceSdk::Current().LoadBanner();
    fresh.engine().StepSeconds(0.3);
    EXPECT_NE(IronSourceSdk::Current().banner(), nullptr) << "the SDK displays a banner as it loads";
}

TEST_F(IronSourceSdkTest, TheScriptFileEntryIsTakenAndAWrongValueKeepsItsDefault) {
    platform::LogCapture log;
    // Has to be set before the new run's SDK is first asked for, since that is when the entry is
    // read. Of the three values, "no" is not a boolean and "soon" is not a known timing, so both
    // fall back to defaults and each logs a line, while loadSeconds is taken as 2.
    platform::SdkScript::Set(
        Json::parse(R"({"ironsource": {"fill": "no", "loadSeconds": 2, "reward": "soon"}})"));
    SdkRun fresh;
    const IronSourceSdk::Script& script = IronSourceSdk::Current().script();  // made on first use
    // The script is shared by the whole process, so it is cleared once read to keep it from
    // reaching the SDKs of later tests.
    platform::SdkScript::Clear();
    EXPECT_TRUE(script.fill);
    EXPECT_DOUBLE_EQ(script.loadSeconds, 2);
    EXPECT_EQ(script.reward, IronSourceSdk::RewardTiming::BeforeClose);
    EXPECT_EQ(log.Lines().size(), 2u);
}

}  // namespace
