/*
 * Drives the AdMob code through start-up, revenue estimates, rewarded videos and banners against a
 * simulated SDK, consent platform and backend, on simulated time that the tests step forward. A
 * test gives each ad type a platform and scripts the simulated services, starts the managers,
 * steps until a condition holds, and then reads the outcome from journals, the page on screen or
 * the managers' getters. The ad pools start once both the SDK start-up and the unit-id reply are
 * in, whichever comes first. The managers keep their state in statics, so it has to be reset
 * between runs.
 */
#include "ads/AdmobAdMgr.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "ads/AdMobBannerAd.h"
#include "ads/AdMobInterAd.h"
#include "ads/AdMobRewardAd.h"
#include "ads/MaxManager.h"
#include "ads/MaxRewardAd.h"
#include "data/analytics/TgaManager.h"
#include "data/backend/Config.h"
#include "data/player/DataManager.h"
#include "framework/core/IMsgReceiver.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdk/AdmobSdk.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/ConsentPlatform.h"
#include "platform/sdk/MaxSdk.h"
#include "platform/ui/Text.h"
#include "tests/ads/RewardEar.h"
#include "tests/data/GameServicesFixture.h"

using platform::AdmobSdk;
using platform::Json;
using P = AdStrategyPlatform;

namespace {

// Joins the texts under a page into one string to search in; the " | " after each keeps two
// neighbouring texts from forming a match together. A null page yields an empty string, so a
// search fails its expectation instead of crashing.
std::string TextsOf(const platform::SceneObject* object) {
    std::string all;
    if (!object) return all;
    for (const platform::Text* text : object->GetComponentsInChildren<platform::Text>(true))
        all += text->text() + " | ";
    return all;
}

class AdmobAdMgrTest : public GameServicesTest {
  protected:
    AdmobAdMgrTest() {
        TgaManager::Init();
        AdManager::InitSdk();
    }
    // The managers' state is static and outlives the fixture; without the resets a test that
    // started AdMob or MAX would hand that on to the next one.
    ~AdmobAdMgrTest() override {
        AdmobAdMgr::Reset();
        MaxManager::Reset();
    }

    // The strategy of each ad type (MAX for those not named); only AdMob is started unless MAX is named.
    void Strategy(const std::map<std::string, int>& types, std::set<P> started = {P::Admob}) {
        // Writes all four types on every call, so no setting from an earlier call lingers. Besides
        // 1, the tests use 3 for AdMob alone and 4 for MAX and AdMob as a pair: {{"rv", 4}} pairs
        // the rewarded video and leaves the other three at 1.
        for (const char* type : {"rv", "inter", "banner", "mrec"}) {
            const auto it = types.find(type);
            AdManager::SetAdPlatform(type, it == types.end() ? 1 : it->second);
        }
        // The accessor hands out a const reference, so the cast is what lets a test replace the
        // set itself, whatever it held before.
        const_cast<std::set<P>&>(AdManager::InitPlatforms()) = std::move(started);
    }
    // The delay must be in the script before Init starts the SDK. The id request goes out first,
    // then both run side by side, so initSeconds decides which ends first. The null callback means
    // nothing is chained after the start-up; tests that also need MAX call Init themselves.
    void Start(double initSeconds = 0.5) {
        AdmobSdk::Current().script().initSeconds = initSeconds;
        AdmobAdMgr::GetReplaceID();
        AdmobAdMgr::Init(nullptr);
    }
    std::vector<Json> Sdk(const std::string& call, const std::string& format = {}) const {
        std::vector<Json> found;
        // An empty format takes every line of the call. A line without the field reads as "", so a
        // filter skips it instead of failing on a missing key.
        for (const Json& line : Journal(AdmobSdk::kJournalFile, call)) {
            if (format.empty() || line.value("format", "") == format) found.push_back(line);
        }
        return found;
    }
    size_t Tracked(const std::string& name) const {
        size_t count = 0;
        for (const std::string& event : Names(platform::AnalyticsService::kJournalFile, "track"))
            count += event == name;
        return count;
    }
    static bool InterStarted() { return AdMobInterAd::pool().IsInit(); }
};

TEST_F(AdmobAdMgrTest, TheFirstLoadsStartOnceOnTheIdReplyAfterTheStartUp) {
    Strategy({{"inter", 3}});
    backend.SetFault(TestBackend::Fault::Stall);  // the reply fails after the client's time-out
    Start(0);
    // Polls the raw flag, which covers the SDK start-up alone. With no start-up delay and a
    // stalled reply, this is the state in between: consent and SDK done, ids still open, so no
    // pool may run.
    StepUntil([] { return AdmobAdMgr::_isInitComplete; });
    EXPECT_TRUE(AdmobAdMgr::IsConsentComplete());
    EXPECT_FALSE(AdmobAdMgr::IsObtainedID());
    EXPECT_FALSE(InterStarted()) << "no reply yet";
    EXPECT_EQ(Tracked("ad_init_success"), 0u);
    StepUntil([] { return InterStarted(); });
    EXPECT_TRUE(AdmobAdMgr::IsInitComplete()) << "a failed reply counts as obtained";
    // The extra second gives a repeated start time to show up: it would make six loads and two
    // success events.
    engine().StepSeconds(1);
    EXPECT_EQ(Sdk("load", "interstitial").size(), 3u) << "the built-in units, at once, once";
    EXPECT_EQ(Tracked("ad_init_success"), 1u);
}

// Mirrors the test before: the start-up takes three seconds, so now the ids arrive first and the
// pools must wait for the SDK.
TEST_F(AdmobAdMgrTest, TheFirstLoadsStartOnceOnTheStartUpAfterTheIdReply) {
    Strategy({{"inter", 3}});
    backend.SetTag(AdmobAdMgr::kReplaceTag, R"({"idList":{"interIds":[{"adUnitId":"s1","amazonId":"z"},
                                              {"adUnitId":"s2","amazonId":""}],"rewardIds":[]}})");
    Start(3);
    StepUntil([] { return AdmobAdMgr::IsObtainedID(); });
    EXPECT_FALSE(AdmobAdMgr::_isInitComplete);
    EXPECT_FALSE(InterStarted());
    StepUntil([] { return InterStarted(); });
    engine().StepSeconds(1);
    std::vector<std::string> units;
    for (const Json& line : Sdk("load", "interstitial")) units.push_back(line["unit"]);
    // Compares the order as well as the names, so the units have to load in the order in which the
    // server lists them.
    EXPECT_EQ(units, (std::vector<std::string>{"s1", "s2"}))
        << "the server's units replace the built-in ones";
    EXPECT_EQ(Tracked("ad_init_success"), 1u);
    EXPECT_EQ(Tracked("adunit_replace"), 1u);
}

TEST_F(AdmobAdMgrTest, OnlyTheTypesGivenToAdMobStartTheirPools) {
    Strategy({{"rv", 4}}, {P::Admob, P::Max});
    Start(0);
    StepUntil([] { return AdmobAdMgr::IsInitComplete(); });
    // The pools not meant for AdMob get three seconds to start by mistake before their absence is
    // checked.
    engine().StepSeconds(3);
    EXPECT_TRUE(AdMobRewardAd::pool().IsInit());
    EXPECT_FALSE(InterStarted());
    EXPECT_TRUE(Sdk("create_banner").empty());
    EXPECT_EQ(Sdk("load", "rewarded").size(), 3u);
    EXPECT_TRUE(Sdk("load", "interstitial").empty());
}

// A report entry must match unit, group, source and instance before its country counts. The eCPM
// is a price per thousand impressions, so 5 becomes 0.005 for one.
TEST_F(AdmobAdMgrTest, TheEstimateTakesTheExactCountryElseTheLastAllElseTheFixedTable) {
    const auto item = [](const char* country, double ecpm, const char* source = "Src") {
        return Json{{"AD_SOURCE", source},
                    {"COUNTRY", country},
                    {"AD_SOURCE_INSTANCE", "Inst"},
                    {"OBSERVED_ECPM", ecpm}};
    };
    const auto entry = [](Json items, const char* unit = "u1", const char* group = "g") {
        return Json{{"AD_UNIT_ID", unit}, {"MEDIATION_GROUP", group}, {"List", std::move(items)}};
    };
    struct Case {
        const char* what;
        Json report;
        double expected;
    };
    // Asked from the code instead of written out, so these cases check that the fallback is taken,
    // not which number it holds.
    const double fixed = AdmobAdMgr::GetGuaranteedRevenue(MaxAdFormat::REWARDED);
    // An exact country wins on either side of an "All" item, and its 0 counts as a found value
    // rather than as a gap. Among "All" items the last one read wins, even across entries: 2 and
    // then 4 give 0.004.
    const Case cases[] = {
        {"exact country after All", Json::array({entry(Json::array({item("All", 2), item("DE", 5)}))}),
         0.005},
        {"exact country before All", Json::array({entry(Json::array({item("DE", 5), item("All", 2)}))}),
         0.005},
        {"the later of two All", Json::array({entry(Json::array({item("All", 2), item("All", 3)}))}), 0.003},
        {"an exact eCPM of 0", Json::array({entry(Json::array({item("DE", 0), item("All", 3)}))}), 0},
        {"All over two entries",
         Json::array({entry(Json::array({item("All", 2)})), entry(Json::array({item("All", 4)}))}), 0.004},
        {"another source", Json::array({entry(Json::array({item("DE", 5, "Other")}))}), fixed},
        {"another group", Json::array({entry(Json::array({item("DE", 5)}), "u1", "h")}), fixed},
        {"another unit", Json::array({entry(Json::array({item("DE", 5)}), "u2")}), fixed},
        {"an entry without its list", Json::array({Json{{"AD_UNIT_ID", "u1"}, {"MEDIATION_GROUP", "g"}}}),
         fixed},
        {"a text that is no report", Json("not a report"), fixed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the report of the previous case; otherwise a case that expects the fixed table
        // could still find an old match.
        AdmobAdMgr::Reset();
        // The report goes in as text. The last case becomes a quoted JSON string, which parses but
        // is no list of entries.
        AdmobAdMgr::_localRevenueData(platform::DumpJson(c.report));
        EXPECT_DOUBLE_EQ(AdmobAdMgr::GetRevenue("u1", "g", "Src", "Inst", MaxAdFormat::REWARDED, "DE"),
                         c.expected);
    }
}

TEST_F(AdmobAdMgrTest, TheFixedTableFollowsWhetherMaxsCountryIsUs) {
    // No report is loaded and the names are empty, so each call falls through to the fixed table.
    // The results come in the order inter, rewarded, banner, mrec.
    const auto estimates = [] {
        std::vector<double> all;
        for (MaxAdFormat format :
             {MaxAdFormat::INTER, MaxAdFormat::REWARDED, MaxAdFormat::BANNER, MaxAdFormat::MREC})
            all.push_back(AdmobAdMgr::GetRevenue("u", "", "", "", format, ""));
        return all;
    };
    const auto expect = [](const std::vector<double>& got, const std::vector<double>& wanted) {
        // The size check returns from the lambda on a mismatch, which keeps the loop from reading
        // past the end of wanted.
        ASSERT_EQ(got.size(), wanted.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_DOUBLE_EQ(got[i], wanted[i]) << i;
    };
    expect(estimates(), {0.0018, 0.003, 0.0003, 0});  // no MAX country yet
    // The country goes into the script before Initialize and counts once MAX is up; a rewarded
    // video then rises from 0.003 to 0.022.
    platform::MaxSdk::Current().script().country = "US";
    platform::MaxSdk::Current().Initialize(nullptr);
    StepUntil([] { return platform::MaxSdk::Current().IsInitialized(); });
    expect(estimates(), {0.015, 0.022, 0.0009, 0});
}

TEST_F(AdmobAdMgrTest, APaidValueIsMicrosUnlessAKnownMetaPlacementPaidNothing) {
    platform::AdMobAdapterResponse adapter;
    adapter.AdSourceName = "AdMob Network";
    // Paid values come in millionths: 2,500,000 is 2.5.
    EXPECT_DOUBLE_EQ(AdmobAdMgr::FilterFbEcpmRevenue(2'500'000, adapter), 2.5);
    adapter.AdSourceName = "Meta Audience Network";
    adapter.AdUnitMapping["placement_id"] = "app_777_banner";
    EXPECT_DOUBLE_EQ(AdmobAdMgr::FilterFbEcpmRevenue(0, adapter), 0) << "no eCPM list";
    // The placement "app_777_banner" carries both the entry's "777" and its "banner", so a paid 0
    // is replaced by the listed eCPM of 4 over a thousand, 0.004. The 1,000 micros below stay
    // 0.001 although the estimate is higher.
    AdmobAdMgr::_FbEcpmsDatas = std::vector<FacebookEcpm>{{"777", "banner", 4}};
    EXPECT_DOUBLE_EQ(AdmobAdMgr::FilterFbEcpmRevenue(0, adapter), 0.004);
    EXPECT_DOUBLE_EQ(AdmobAdMgr::FilterFbEcpmRevenue(1'000, adapter), 0.001) << "a paid value stands";
}

TEST_F(AdmobAdMgrTest, ARefusedConsentLoadsNoAdMobUnitAndMaxServes) {
    // The refusal has to stand before Init runs, since the start-up acts on the consent.
    platform::ConsentPlatform::Current().ApplyEntry("denied");
    Strategy({{"rv", 4}}, {P::Admob, P::Max});
    MaxManager::GetReplaceID();
    AdmobAdMgr::GetReplaceID();
    // MAX starts from the callback of AdMob's Init, so this also shows that the callback runs
    // after a refusal.
    AdmobAdMgr::Init([] { MaxManager::Init(true, false); });
    StepUntil([] { return MaxRewardAd::Instance().CurrentHeightRevenue() > 0; });
    EXPECT_TRUE(AdmobAdMgr::IsInitComplete()) << "the SDK starts all the same";
    EXPECT_EQ(Journal(platform::ConsentPlatform::kJournalFile, "choice").at(0)["consent"], false);
    engine().StepSeconds(3);
    EXPECT_TRUE(Sdk("load").empty());
    EXPECT_FALSE(AdMobRewardAd::pool().IsInit());
    // The type is paired, but only MAX has a video ready, so the show must go there.
    AdManager::ShowRv({RewardLocation::test, 1}, nullptr);
    EXPECT_EQ(Journal(platform::MaxSdk::kJournalFile, "show").size(), 1u);
}

TEST_F(AdmobAdMgrTest, TheInspectorOpensOnlyOnceTheSdkHasStarted) {
    AdmobAdMgr::OpenAdInspector();
    engine().StepFrames(2);
    EXPECT_TRUE(Sdk("open_ad_inspector").empty());
    // Gives every ad type to MAX and still starts AdMob: the inspector needs the SDK, not an AdMob
    // pool.
    Strategy({});
    Start(0);
    StepUntil([] { return AdmobAdMgr::_isInitComplete; });
    AdmobAdMgr::OpenAdInspector();
    ASSERT_NE(AdmobSdk::Current().page(), nullptr);
    EXPECT_NE(TextsOf(AdmobSdk::Current().page()).find("Ad inspector"), std::string::npos);
}

// The pair serves the higher ready revenue; AdMob's estimate of a rewarded video in the US is 0.022.
TEST_F(AdmobAdMgrTest, APairedRewardedVideoGoesToTheHigherRevenueWhosePageNamesItsNetwork) {
    struct Case {
        double maxRevenue;
        const char* network;
    };
    for (const Case c : {Case{0.01, "AdMob · Rewarded video"}, Case{0.05, "MAX · Rewarded video"}}) {
        SCOPED_TRACE(c.network);
        // Each pass needs fresh services and managers, so the fixture's set-up is repeated by
        // hand; Strategy follows InitSdk, as it does in the other tests.
        Restart();
        AdmobAdMgr::Reset();
        MaxManager::Reset();
        TgaManager::Init();
        AdManager::InitSdk();
        // Equal low and high ends pin MAX's revenue to one number. AdMob's 0.022 lies between the
        // two cases, so 0.01 loses to it and 0.05 beats it.
        platform::MaxSdk::Current().script().units.revenueLow = c.maxRevenue;
        platform::MaxSdk::Current().script().units.revenueHigh = c.maxRevenue;
        platform::MaxSdk::Current().script().units.reward = platform::MaxSdk::RewardTiming::Never;
        AdmobSdk::Current().script().units.reward = false;
        Strategy({{"rv", 4}}, {P::Admob, P::Max});
        MaxManager::GetReplaceID();
        AdmobAdMgr::GetReplaceID();
        AdmobAdMgr::Init([] { MaxManager::Init(true, false); });
        // Both sides must be ready before the show; with one still loading, the pair would have
        // nothing to compare.
        StepUntil([] {
            return MaxRewardAd::Instance().CurrentHeightRevenue() > 0 && AdMobRewardAd::HighestRevenue() > 0;
        });
        EXPECT_DOUBLE_EQ(AdMobRewardAd::HighestRevenue(), 0.022);
        AdManager::ShowRv({RewardLocation::test, 1}, nullptr);
        const platform::SceneObject* page =
            AdmobSdk::Current().page() ? AdmobSdk::Current().page() : platform::MaxSdk::Current().page();
        EXPECT_NE(TextsOf(page).find(c.network), std::string::npos) << TextsOf(page);
    }
}

TEST_F(AdmobAdMgrTest, AnEarnedVideoSendsItsMessageAtTheCloseAndPaysTwoFramesLater) {
    Strategy({{"rv", 3}});
    Start(0);
    StepUntil([] { return AdMobRewardAd::HighestRevenue() > 0; });
    RewardEar ear;
    int paid = 0;
    AdMobRewardAd::ShowRewardedAd({RewardLocation::rvCoins, 5}, [&](const Reward& r) { paid += r.Amount; });
    ASSERT_NE(AdmobSdk::Current().page(), nullptr);
    // Stops as soon as the page is gone, before the payment's two frames have passed. That is why
    // the message is already heard while paid is still 0.
    StepUntil([] { return AdmobSdk::Current().page() == nullptr; });
    EXPECT_EQ(ear.heard, 1) << "at the close";
    EXPECT_EQ(paid, 0);
    engine().StepFrames(3);
    EXPECT_EQ(paid, 5);
    EXPECT_EQ(ear.heard, 1);
    EXPECT_EQ(DataManager::SkinShowIndex(), 1);
    EXPECT_EQ(Tracked("ad_inter_time"), 0u);

    AdmobSdk::Current().script().units.reward = false;
    // The first show used up its video, so the second waits until one is ready. The totals carry
    // over: a wrong payment would make paid 10, and a wrong message would make heard 2.
    StepUntil([] { return AdMobRewardAd::HighestRevenue() > 0; });
    AdMobRewardAd::ShowRewardedAd({RewardLocation::rvCoins, 5}, [&](const Reward& r) { paid += r.Amount; });
    StepUntil([] { return AdmobSdk::Current().page() == nullptr; });
    engine().StepFrames(3);
    EXPECT_EQ(paid, 5) << "closed before the reward: nothing";
    EXPECT_EQ(ear.heard, 1);
}

TEST_F(AdmobAdMgrTest, AFailingBannerRetriesAfterThirtySixtyAndNinetySecondsThenStops) {
    AdmobSdk::Current().script().units.fill = false;
    AdMobBannerAd::LoadBannerAd("AdInit");
    // The waits of 30, 60 and 90 seconds add up to 180, so 400 leaves room for a fourth retry to
    // appear, even one after 120 seconds.
    engine().StepSeconds(400);
    std::vector<double> times;
    for (const Json& line : Sdk("load", "banner")) times.push_back(line["t"]);
    ASSERT_EQ(times.size(), 4u) << "the first load and three retries";
    const double load = AdmobSdk::Current().script().units.loadSeconds;
    // A wait begins when the load fails, not when it is requested, so the gap between two requests
    // also holds the load time: load + 30 for the first retry, load + 90 for the third.
    for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], load + 30.0 * i, 0.1);
    EXPECT_EQ(Tracked("ad_fill_fail"), 4u);
}

TEST_F(AdmobAdMgrTest, ALoadedBannerHidesUnlessAShowWaitsForIt) {
    const std::string unit = Config::AdmobBanner();
    for (const bool waiting : {false, true}) {
        SCOPED_TRACE(waiting ? "shown before the load" : "loaded first");
        Restart();
        if (waiting) AdMobBannerAd::ShowBannerAd("");
        EXPECT_EQ(AdMobBannerAd::IsWaitShow(), waiting);
        AdMobBannerAd::LoadBannerAd("AdInit");
        engine().StepSeconds(1);
        // The simulated SDK returns a banner only while it is visible. A loaded but hidden one is
        // null here and still has revenue, which is how the next line tells it from a failed load.
        EXPECT_EQ(AdmobSdk::Current().banner(unit) != nullptr, waiting);
        EXPECT_EQ(AdMobBannerAd::HighestRevenue() > 0, true);
        if (!waiting) AdMobBannerAd::ShowBannerAd("");
        EXPECT_NE(AdmobSdk::Current().banner(unit), nullptr);
        AdMobBannerAd::HideBannerAd();
        EXPECT_EQ(AdmobSdk::Current().banner(unit), nullptr);
        // Hiding also clears the waiting flag; if it stayed set, a later load would bring the
        // banner back.
        EXPECT_FALSE(AdMobBannerAd::IsWaitShow());
    }
}

}  // namespace
